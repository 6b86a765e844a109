/*
 * Builds the remittance of an automatic-debit collection in memory and stores it under the
 * setting's next sequence number. Gerar loads the collection, its setting and the account, fills
 * one header and the record lists from the collection's rows, then generates the file and hands it
 * to the model with the counter value it read. Receivables that cannot be debited are gathered as
 * text and shown to the person after the file is stored. Nothing is written before GerarRemessa,
 * so earlier exits leave no file and no spent number.
 */
#include "finance/titles/collection/controller/debito_automatico_remessa.h"

#include <filesystem>

#include "core/errors.h"
#include "core/text.h"
#include "finance/bank/accounts/orm/conta.h"
#include "finance/titles/collection/model/cobranca.h"
#include "finance/titles/collection/model/debito_automatico.h"
#include "finance/titles/collection/orm/cobranca.h"
#include "finance/titles/collection/orm/setboleto.h"
#include "finance/titles/payables/orm/valores.h"
#include "finance/titles/receivables/orm/duplicata.h"
#include "masterdata/customers/orm/cliente.h"
#include "masterdata/customers/orm/pessoa.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"

namespace orvane::finance {

using persistence::session;
using persistence::TGetSQL;

namespace {

// The code is set again after the read, so the record carries the code asked for whatever the read
// left in it.
masterdata::TCliente cliente(std::int64_t cdcliente) {
  masterdata::TCliente c;
  masterdata::selecionar(c, "cdcliente=:c", {{"c", cdcliente}});
  c.cdcliente = cdcliente;
  return c;
}

// Type J takes the CNPJ; a person type of anything else, blank included, takes the CPF.
void documento(const masterdata::TCliente& c, TZAZiDebitoCPFCNPJ& tipo, std::string& numero) {
  const bool juridica = c.tppessoa == "J";
  tipo = juridica ? cCNPJ : cCPF;
  numero = masterdata::digitos(juridica ? c.nucnpj : c.nucpf);
}

}  // namespace

std::string TZaziDebitoAutomaticoRemessa::Gerar(std::int32_t acdcobranca) {
  TCobranca cobranca;
  if (!cobranca.Ler(acdcobranca))
    throw core::ValidationError("Cobrança " + core::formatInt(acdcobranca) + " não encontrada.");
  TSetBoleto setboleto;
  if (!setboleto.Ler(cobranca.cdsetboleto))
    throw core::ValidationError("Configuração de boleto " + core::formatInt(cobranca.cdsetboleto) + " não encontrada.");
  TConta conta;
  carregarRegistro(conta, "select * from conta where cdempresa=:e and cdconta=:c",
                   {{"e", session().cdempresa()}, {"c", setboleto.cdconta}});

  // The folder of the setting comes first and the person is asked when it is blank. Giving no
  // folder ends with an empty name, before a sequence number is read.
  std::string pasta = core::trimBlanks(setboleto.dspathremessa);
  if (pasta.empty()) {
    const auto escolhida = session().interaction().chooseFolder("Pasta do arquivo de débito automático");
    if (!escolhida || escolhida->empty()) return {};
    pasta = escolhida->string();
  }

  // Both name tables are loaded once, ahead of the loops that take their occurrence texts from
  // them.
  TTpItCobrancaExclusaoList exclusoes;
  exclusoes.LerTudo();
  TtpitcobrancaidentificacaoList identificacoes;
  identificacoes.LerTudo();

  TZAZiDebitoAutomatico arquivo;
  arquivo.DirArqRemessa = pasta;
  TRegistroA& a = arquivo.RegistroA;
  a.CodigoConvenio = setboleto.nuconvenio;
  a.NomeEmpresa = core::trimRight(
      TGetSQL::getStr("select rzsocial from empresa where cdempresa=:e", {{"e", session().cdempresa()}}));
  a.CodigoBanco = conta.cdbanco;
  a.NomeBanco = core::trimRight(TGetSQL::getStr("select nmbanco from banco where cdbanco=:b", {{"b", conta.cdbanco}}));
  a.Geracao = cobranca.dtemissao.dateTime();
  a.LayoutVersao = lv5;

  for (const auto& x : cobranca.itcobrancaexclusao) {
    TRegistroC& c = arquivo.RegistrosC.New();
    c.IdentificacaoClienteEmpresa = core::formatInt(x->cdcliente);
    c.Ocorrencia1 = exclusoes.nome(x->cdtpitcobrancaexclusao);
    c.Ocorrencia2 = x->dsjustificativa;
    c.CodigoMovimento = mcExclusao;
  }
  for (const auto& x : cobranca.itcobrancaIdentificacao) {
    TClienteDebitoAutomatico debito;
    debito.LerDoCliente(x->cdcliente);
    TRegistroD& d = arquivo.RegistrosD.New();
    d.IdentificacaoClienteEmpresaAnterior = x->cdclienteantigo;
    d.AgenciaDebito = debito.nuagencia;
    d.IdentificacaoClienteBanco = debito.nuconta;
    d.IdentificacaoClienteEmpresaAtual = core::formatInt(x->cdcliente);
    d.Ocorrencia = identificacoes.nome(x->cdtpitcobrancaidentificacao);
    d.CodigoMovimento = core::trimBlanks(x->cdclienteantigo).empty() ? maExclusao : maAlteracao;
  }
  std::string fora;
  for (const auto& item : cobranca.itcobranca) {
    TDuplicata dup;
    // A missing receivable is named from the collection's row, since `dup` holds nothing to name
    // it by. It is left out and the rest goes on.
    if (!carregarRegistro(dup, "select * from duplicata where cdempresa=:e and cdduplicata=:d",
                          {{"e", session().cdempresa()}, {"d", item->cdduplicata}})) {
      fora += "Contas a receber " + item->nuduplicata + " não existe mais.\r";
      continue;
    }
    // States 1 and 4 are the ones treated as open; without this test a title settled since it
    // joined the collection would still go to the bank.
    if (dup.cdstduplicata != 1 && dup.cdstduplicata != 4) {
      fora += "Contas a receber " + dup.nuduplicata + " não está em aberto.\r";
      continue;
    }
    const masterdata::TCliente cli = cliente(dup.cdcliente);
    TClienteDebitoAutomatico debito;
    debito.LerDoCliente(dup.cdcliente);
    TRegistroE& e = arquivo.RegistrosE.New();
    e.IdentificacaoClienteEmpresa = core::formatInt(dup.cdcliente);
    e.AgenciaDebito = debito.nuagencia;
    e.IdentificacaoClienteBanco = debito.nuconta;
    // The bank debits what is still owed, on the date the title is due now.
    e.Vencimento = dup.dtprorrogacao.isEmpty() ? dup.dtvencimento : dup.dtprorrogacao;
    e.Valor = dup.vlsaldo;
    e.DebitoMoeda = mREAL;
    documento(cli, e.TipoIdentificacao, e.CPFCNPJ);
    e.UsoEmpresaXY = ueX;
    // A cancelled item still gets its record, with the cancelling movement in place of the normal
    // debit.
    e.CodigoMovimento = item->bocancelamento == "S" ? mdCancelamento : mdDebitoNormal;
  }
  for (const auto& x : cobranca.itcobrancaadesao) {
    const masterdata::TCliente cli = cliente(x->cdcliente);
    TRegistroI& i = arquivo.RegistrosI.New();
    i.IdentificacaoClienteEmpresa = core::formatInt(x->cdcliente);
    documento(cli, i.TipoIdentificacao, i.CPFCNPJ);
    i.Nome = cli.rzsocial;
    i.Cidade = masterdata::referencias().nmmunicipio(cli.cdmunicipio);
    i.UF = masterdata::referencias().sguf(cli.cduf);
  }

  // The number is spent with the stored file: a refused file leaves the
  // counter as it was.
  const std::int32_t lido = TSetBoleto::NuremessaGravado(session().cdempresa(), setboleto.cdsetboleto);
  // Reading 41 gives sequence 42. `lido` goes along to Adicionar, whose false answer means the
  // counter no longer holds it, for example because another workstation took 42 in between.
  const std::int32_t nsa = lido + 1;
  a.NSA = nsa;
  const std::string nome = arquivo.GerarRemessa();  // empties the records
  cobranca.nuremessa = nsa;
  if (!TModelCobrancaArquivo::Adicionar(cobranca, nome, lido)) {
    std::error_code ec;
    // The file already on disk carries a number that was not granted, so it is removed. The
    // error_code form keeps a failed removal from throwing in place of the message below.
    std::filesystem::remove(nome, ec);
    throw core::ValidationError("O número da remessa da configuração de boleto " +
                                core::formatInt(setboleto.cdsetboleto) +
                                " foi alterado por outro usuário. Gere o arquivo novamente.");
  }
  // Told after the store, as the file exists without these titles; it is a warning and the name is
  // still returned.
  if (!fora.empty())
    session().interaction().warn("Ficaram fora do arquivo da cobrança " + core::formatInt(acdcobranca) + ":\r" + fora);
  return nome;
}

}  // namespace orvane::finance
