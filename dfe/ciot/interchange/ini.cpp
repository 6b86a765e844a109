/*
 * Turns a CIOT document into INI text and INI text back into a document. The number under
 * [infCIOT] Operacao picks the operation, and a switch on it in escrever and in ler chooses the
 * fields to handle, so one text carries one operation. The operation's simple fields sit in a
 * section named after it, while parties, taxes and numbered lists have sections of their own,
 * handled by helpers that several operations share. Both directions find each other only by
 * section names, key names and index widths, so a name changed on one side must change on the
 * other. GravarIni and LerIni are the entry points; a refusal leaves either of them as an
 * exception.
 */
#include "dfe/ciot/interchange/ini.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/text.h"
#include "dfe/common/inifile.h"
#include "dfe/common/interchange/inivalues.h"
#include "dfe/common/leitura.h"

namespace orvane::dfe::ciot {

namespace iv = interchange::ini;

namespace {

// The limit is in bytes: 8 shifted left by 20 is 8,388,608. Both checks in LerIni use a strict
// comparison, so a text of exactly this size still passes.
constexpr std::size_t kMaxTexto = 8u << 20;

// The string of the operation doubles as the name of its INI section, for writing and for reading,
// and as the name shown in error messages. Changing that string would leave texts saved earlier
// with a section that ler no longer looks up.
std::string semOp(TpOperacao op) { return TpOperacaoToStr(op); }

// Depends on the declaration order of the enum: whatever comes up to and including
// opRegistrarPagamentoQuitacao counts as having an INI form. A new operation placed inside that
// range passes here, so it needs its own case in escrever and in ler; one placed after it is
// refused by GravarIni.
bool temFormaIni(TpOperacao op) { return op <= TpOperacao::opRegistrarPagamentoQuitacao; }

// Gives the number that ends a list section on the writing side. The width must be the one the
// reader gives to iv::idx for the same list, 3 digits in general and 1 for vehicles, or the
// section names would not meet.
std::string indice(const char* grupo, std::size_t n, int largura) {
  return iv::checkedIndex<EZAZiException>("CIOT", grupo, static_cast<int>(n), largura);
}

// ---- writing

class Escrita {
 public:
  // Only a reference is kept, so the TIniFile has to outlive the writer. The short methods below
  // each write one key of a section, one method for each kind of value.
  explicit Escrita(TIniFile& ini) : ini_(ini) {}
  // Free text is the kind that gets escaped, and Leitura::t undoes it. A text written through c
  // instead would be unescaped on reading without ever having been escaped.
  void t(const std::string& s, const char* k, const std::string& v) { ini_.WriteString(s, k, iv::escaped(v)); }
  // A zero is written as "0" and not left out. Leitura::i gives 0 for an absent key as well, so a
  // text without the key reads the same.
  void i(const std::string& s, const char* k, long long v) { ini_.WriteString(s, k, std::to_string(v)); }
  void d(const std::string& s, const char* k, double v) { ini_.WriteString(s, k, iv::decimal(v)); }
  void dt(const std::string& s, const char* k, DateTime v) { ini_.WriteString(s, k, iv::date(v)); }
  // Leitura::f takes any integer other than 0 as true, so a text written by hand may hold more
  // than the 1 and 0 produced here.
  void f(const std::string& s, const char* k, bool v) { ini_.WriteString(s, k, v ? "1" : "0"); }
  // The caller converts the value to its code first. When the conversion gives an empty code, the
  // key is written with an empty value, and Leitura::c puts its default in that place on reading.
  void c(const std::string& s, const char* k, const std::string& code) { ini_.WriteString(s, k, code); }

  // The bank keys go straight into the section of the trip or payment that owns them, without a
  // prefix, so a section has room for one account and must not use these key names for anything
  // else.
  void banco(const std::string& s, const TInformacoesBancarias& b) {
    t(s, "InstituicaoBancaria", b.InstituicaoBancaria);
    t(s, "Agencia", b.Agencia);
    t(s, "Conta", b.Conta);
    c(s, "TipoConta", TpTipoContaToIni(b.TipoConta));
  }
  // Address keys are written without a prefix, next to the name and the document number. `pagador`
  // decides whether ResponsavelPeloPagamento is written; the reading call for the same section
  // must pass the same value, or the flag in the text would be passed over.
  void pessoa(const std::string& s, const TPessoa& p, bool pagador) {
    t(s, "NomeOuRazaoSocial", p.NomeOuRazaoSocial);
    t(s, "CpfOuCnpj", p.CpfOuCnpj);
    t(s, "Bairro", p.Endereco.Bairro);
    t(s, "Rua", p.Endereco.Rua);
    t(s, "Numero", p.Endereco.Numero);
    t(s, "Complemento", p.Endereco.Complemento);
    t(s, "CEP", p.Endereco.CEP);
    i(s, "CodigoMunicipio", p.Endereco.CodigoMunicipio);
    t(s, "EMail", p.EMail);
    telefones(s, p.Telefones, "");
    if (pagador) f(s, "ResponsavelPeloPagamento", p.ResponsavelPeloPagamento);
  }
  // `pre` goes in front of each key: with "" the mobile area code is Celular.DDD, with
  // "Telefones." it is Telefones.Celular.DDD. The pointer from c_str() belongs to a temporary
  // string that lives until the end of the statement, which is long enough for the call but must
  // not be stored.
  void telefones(const std::string& s, const TTelefones& tel, const std::string& pre) {
    i(s, (pre + "Celular.DDD").c_str(), tel.Celular.DDD);
    i(s, (pre + "Celular.Numero").c_str(), tel.Celular.Numero);
    i(s, (pre + "Fixo.DDD").c_str(), tel.Fixo.DDD);
    i(s, (pre + "Fixo.Numero").c_str(), tel.Fixo.Numero);
    i(s, (pre + "Fax.DDD").c_str(), tel.Fax.DDD);
    i(s, (pre + "Fax.Numero").c_str(), tel.Fax.Numero);
  }
  // The section name is fixed, so a text can hold one set of taxes. The operations that carry
  // taxes, Adicionar and Encerrar, share it without conflict because only one of them is in a
  // text.
  void impostos(const TImpostos& im) {
    const std::string s = "Impostos";
    d(s, "IRRF", im.IRRF);
    d(s, "SestSenat", im.SestSenat);
    d(s, "INSS", im.INSS);
    d(s, "ISSQN", im.ISSQN);
    d(s, "OutrosImpostos", im.OutrosImpostos);
    t(s, "DescricaoOutrosImpostos", im.DescricaoOutrosImpostos);
  }
  // Each trip gets its own section, numbered from 1 because the counter is raised before use:
  // Viagem001, Viagem002 and so on. Invoices do not nest inside the trip's section; they become
  // separate sections whose names repeat the trip's number.
  void viagens(const TViagemCollection& vs) {
    std::size_t n = 0;
    for (const auto& v : vs) {
      const std::string num = indice("Viagem", ++n, 3), s = "Viagem" + num;
      // This is the key by which the reader recognises a trip. A trip with a blank DocumentoViagem
      // does not come back from the text: Leitura::fim either ends the list there or refuses the
      // text.
      t(s, "DocumentoViagem", v.DocumentoViagem);
      i(s, "CodigoMunicipioOrigem", v.CodigoMunicipioOrigem);
      i(s, "CodigoMunicipioDestino", v.CodigoMunicipioDestino);
      t(s, "CepOrigem", v.CepOrigem);
      t(s, "CepDestino", v.CepDestino);
      i(s, "DistanciaPercorrida", v.DistanciaPercorrida);
      d(s, "LatitudeOrigem", v.LatitudeOrigem);
      d(s, "LongitudeOrigem", v.LongitudeOrigem);
      d(s, "LatitudeDestino", v.LatitudeDestino);
      d(s, "LongitudeDestino", v.LongitudeDestino);
      const auto& o = v.Valores;
      d(s, "TotalOperacao", o.TotalOperacao);
      d(s, "TotalViagem", o.TotalViagem);
      d(s, "TotalDeAdiantamento", o.TotalDeAdiantamento);
      d(s, "TotalDeQuitacao", o.TotalDeQuitacao);
      d(s, "Combustivel", o.Combustivel);
      d(s, "Pedagio", o.Pedagio);
      d(s, "OutrosCreditos", o.OutrosCreditos);
      t(s, "JustificativaOutrosCreditos", o.JustificativaOutrosCreditos);
      d(s, "Seguro", o.Seguro);
      d(s, "OutrosDebitos", o.OutrosDebitos);
      t(s, "JustificativaOutrosDebitos", o.JustificativaOutrosDebitos);
      c(s, "TipoPagamento", TpTipoPagamentoToIni(v.TipoPagamento));
      banco(s, v.InformacoesBancarias);
      // The invoice counter starts again for each trip, matching the inner loop of the reader,
      // which looks for invoice 001 first in every trip.
      std::size_t k = 0;
      for (const auto& nf : v.NotasFiscais) {
        // The trip's number comes first and the invoice's second: the third invoice of the second
        // trip is written to [NotaFiscal002003]. Both parts have a fixed width, so the digits can
        // be read in only one way.
        const std::string sn = "NotaFiscal" + num + indice("NotaFiscal", ++k, 3);
        t(sn, "Numero", nf.Numero);
        t(sn, "Serie", nf.Serie);
        t(sn, "CnpjEmissor", nf.CnpjEmissor);
        dt(sn, "Data", nf.Data);
        d(sn, "ValorTotal", nf.ValorTotal);
        d(sn, "ValorDaMercadoriaPorUnidade", nf.ValorDaMercadoriaPorUnidade);
        i(sn, "CodigoNCMNaturezaCarga", nf.CodigoNCMNaturezaCarga);
        t(sn, "DescricaoDaMercadoria", nf.DescricaoDaMercadoria);
        c(sn, "UnidadeDeMedidaDaMercadoria", TpUnidadeDeMedidaDaMercadoriaToIni(nf.UnidadeDeMedidaDaMercadoria));
        c(sn, "TipoDeCalculo", TpViagemTipoDeCalculoToIni(nf.TipoDeCalculo));
        d(sn, "ValorDoFretePorUnidadeDeMercadoria", nf.ValorDoFretePorUnidadeDeMercadoria);
        d(sn, "QuantidadeDaMercadoriaNoEmbarque", nf.QuantidadeDaMercadoriaNoEmbarque);
        // The dot is just part of the key name; the INI has no levels below the section. The
        // reader asks for the same full name.
        c(sn, "ToleranciaDePerdaDeMercadoria.Tipo", TpTipoProporcaoToIni(nf.ToleranciaDePerdaDeMercadoria.Tipo));
        d(sn, "ToleranciaDePerdaDeMercadoria.Valor", nf.ToleranciaDePerdaDeMercadoria.Valor);
        const auto& df = nf.DiferencaDeFrete;
        c(sn, "DiferencaDeFrete.Tipo", TpDiferencaFreteToIni(df.Tipo));
        c(sn, "DiferencaDeFrete.Base", TpDiferencaFreteBaseCalculoToIni(df.Base));
        // The tolerance and the two margins belong to DiferencaDeFrete in the document, but their
        // keys do not carry that prefix. Tolerancia.Tipo here and
        // ToleranciaDePerdaDeMercadoria.Tipo above are two different values in the same section.
        c(sn, "Tolerancia.Tipo", TpTipoProporcaoToIni(df.Tolerancia.Tipo));
        d(sn, "Tolerancia.Valor", df.Tolerancia.Valor);
        c(sn, "MargemGanho.Tipo", TpTipoProporcaoToIni(df.MargemGanho.Tipo));
        d(sn, "MargemGanho.Valor", df.MargemGanho.Valor);
        c(sn, "MargemPerda.Tipo", TpTipoProporcaoToIni(df.MargemPerda.Tipo));
        d(sn, "MargemPerda.Valor", df.MargemPerda.Valor);
      }
    }
  }
  // Payments are numbered over the whole document, not by trip. IdPagamentoCliente has to be
  // filled for a payment to be read back, since the reader opens each item by that key.
  void pagamentos(const TPagamentoCollection& ps) {
    std::size_t n = 0;
    for (const auto& p : ps) {
      const std::string s = "Pagamento" + indice("Pagamento", ++n, 3);
      t(s, "IdPagamentoCliente", p.IdPagamentoCliente);
      dt(s, "DataDeLiberacao", p.DataDeLiberacao);
      d(s, "Valor", p.Valor);
      c(s, "TipoPagamento", TpTipoPagamentoToIni(p.TipoPagamento));
      c(s, "Categoria", TpTipoCategoriaPagamentoToIni(p.Categoria));
      t(s, "Documento", p.Documento);
      t(s, "IndicadorPagamento", p.IndicadorPagamento);
      t(s, "CpfCnpjCreditado", p.CpfCnpjCreditado);
      i(s, "NumeroParcela", p.NumeroParcela);
      t(s, "CodigoPagamento", p.CodigoPagamento);
      banco(s, p.InformacoesBancarias);
      t(s, "InformacaoAdicional", p.InformacaoAdicional);
      t(s, "TipoChavePix", p.TipoChavePix);
      t(s, "ValorChavePix", p.ValorChavePix);
      t(s, "IdentificadorPix", p.IdentificadorPix);
      t(s, "CnpjFilialAbastecimento", p.CnpjFilialAbastecimento);
    }
  }
  // The number has a single digit, so the sections run from Veiculo1 to Veiculo9, the same range
  // the reader goes through. The plate is the whole item and also the key that marks it as
  // present.
  void veiculos(const TVeiculoCollection& vs) {
    std::size_t n = 0;
    for (const auto& v : vs) t("Veiculo" + indice("Veiculo", ++n, 1), "Placa", v.Placa());
  }
  // A short form of the invoice, with just what is needed to report the unloaded quantity. It uses
  // one number, as in [NotaFiscal001], while the invoices of a trip use two, so the names differ
  // in length and cannot be confused.
  void notasCurtas(const TNotaFiscalCollection& ns) {
    std::size_t n = 0;
    for (const auto& nf : ns) {
      const std::string s = "NotaFiscal" + indice("NotaFiscal", ++n, 3);
      t(s, "Numero", nf.Numero);
      t(s, "Serie", nf.Serie);
      d(s, "QuantidadeDaMercadoriaNoDesembarque", nf.QuantidadeDaMercadoriaNoDesembarque);
    }
  }

 private:
  TIniFile& ini_;
};

// Writes only what belongs to the operation set in the document; data filled in for other
// operations stays out of the text without notice. The order of the calls shapes the text but does
// not matter to ler, which looks sections and keys up by name.
void escrever(const TCIOT& c, TIniFile& ini) {
  Escrita w(ini);
  const TpOperacao op = c.Integradora.Operacao;
  // This number, not the section name, is what ler uses to choose its case. Without it the reader
  // could not tell which section to look for.
  ini.WriteString("infCIOT", "Operacao", std::to_string(TpOperacaoToInt(op)));
  const std::string s = semOp(op);
  switch (op) {
    case TpOperacao::opLogin:
      w.t(s, "Integrador", c.Integradora.Integrador);
      w.t(s, "Usuario", c.Integradora.Usuario);
      // The password never goes into an INI text.
      w.t(s, "Senha", "");
      break;
    case TpOperacao::opLogout:
      // Nor the token.
      w.t(s, "Token", "");
      w.t(s, "Integrador", c.Integradora.Integrador);
      break;
    case TpOperacao::opGravarProprietario: {
      const auto& o = c.GravarProprietario;
      w.t(s, "CNPJ", o.CNPJ);
      w.c(s, "TipoPessoa", TpTipoPessoaToIni(o.TipoPessoa));
      w.t(s, "RazaoSocial", o.RazaoSocial);
      w.t(s, "RNTRC", o.RNTRC);
      w.t(s, "Bairro", o.Endereco.Bairro);
      w.t(s, "Rua", o.Endereco.Rua);
      w.t(s, "Numero", o.Endereco.Numero);
      w.t(s, "Complemento", o.Endereco.Complemento);
      w.t(s, "CEP", o.Endereco.CEP);
      w.i(s, "CodigoMunicipio", o.Endereco.CodigoMunicipio);
      w.telefones(s, o.Telefones, "");
      break;
    }
    case TpOperacao::opGravarVeiculo: {
      const auto& o = c.GravarVeiculo;
      w.t(s, "Placa", o.Placa);
      w.t(s, "Renavam", o.Renavam);
      w.t(s, "Chassi", o.Chassi);
      w.t(s, "RNTRC", o.RNTRC);
      w.i(s, "NumeroDeEixos", o.NumeroDeEixos);
      w.i(s, "CodigoMunicipio", o.CodigoMunicipio);
      w.t(s, "Marca", o.Marca);
      w.t(s, "Modelo", o.Modelo);
      w.i(s, "AnoFabricacao", o.AnoFabricacao);
      w.i(s, "AnoModelo", o.AnoModelo);
      w.t(s, "Cor", o.Cor);
      w.i(s, "Tara", o.Tara);
      w.i(s, "CapacidadeKg", o.CapacidadeKg);
      w.i(s, "CapacidadeM3", o.CapacidadeM3);
      w.c(s, "TipoRodado", TpTipoRodadoToIni(o.TipoRodado));
      w.c(s, "TipoCarroceria", TpTipoCarroceriaToIni(o.TipoCarroceria));
      break;
    }
    case TpOperacao::opGravarMotorista: {
      const auto& o = c.GravarMotorista;
      w.t(s, "CPF", o.CPF);
      w.t(s, "Nome", o.Nome);
      w.t(s, "CNH", o.CNH);
      w.dt(s, "DataNascimento", o.DataNascimento);
      w.t(s, "NomeDeSolteiraDaMae", o.NomeDeSolteiraDaMae);
      // The driver's section puts Endereco. and Telefones. in front of the address and phone keys,
      // while the owner's section above writes the same fields bare. The difference is part of the
      // format, so the two cases cannot share one address helper as they stand.
      w.t(s, "Endereco.Bairro", o.Endereco.Bairro);
      w.t(s, "Endereco.Rua", o.Endereco.Rua);
      w.t(s, "Endereco.Numero", o.Endereco.Numero);
      w.t(s, "Endereco.Complemento", o.Endereco.Complemento);
      w.t(s, "Endereco.CEP", o.Endereco.CEP);
      w.i(s, "Endereco.CodigoMunicipio", o.Endereco.CodigoMunicipio);
      w.telefones(s, o.Telefones, "Telefones.");
      break;
    }
    // The widest operation: its own section holds the simple values, and trips, taxes, payments,
    // parties, vehicles and notes each go to further sections. A field added here needs its
    // counterpart in the same case of ler, otherwise it is written and then lost on reading.
    case TpOperacao::opAdicionar: {
      const auto& a = c.AdicionarOperacao;
      w.c(s, "TipoViagem", TpTipoViagemToIni(a.TipoViagem));
      w.c(s, "TipoPagamento", TpTipoPagamentoToIni(a.TipoPagamento));
      w.f(s, "BloquearNaoEquiparado", a.BloquearNaoEquiparado);
      w.t(s, "MatrizCNPJ", a.MatrizCNPJ);
      w.t(s, "FilialCNPJ", a.FilialCNPJ);
      w.t(s, "IdOperacaoCliente", a.IdOperacaoCliente);
      w.dt(s, "DataInicioViagem", a.DataInicioViagem);
      w.dt(s, "DataFimViagem", a.DataFimViagem);
      w.i(s, "CodigoNCMNaturezaCarga", a.CodigoNCMNaturezaCarga);
      w.d(s, "PesoCarga", a.PesoCarga);
      w.c(s, "TipoEmbalagem", TpTipoEmbalagemToIni(a.TipoEmbalagem));
      w.t(s, "CodigoIdentificacaoOperacaoPrincipal", a.CodigoIdentificacaoOperacaoPrincipal);
      w.c(s, "EntregaDocumentacao", TpEntregaDocumentacaoToIni(a.EntregaDocumentacao));
      w.i(s, "QuantidadeSaques", a.QuantidadeSaques);
      w.i(s, "QuantidadeTransferencias", a.QuantidadeTransferencias);
      w.d(s, "ValorSaques", a.ValorSaques);
      w.d(s, "ValorTransferencias", a.ValorTransferencias);
      w.c(s, "CodigoTipoCarga", TpTipoCargaToIni(a.CodigoTipoCarga));
      w.f(s, "AltoDesempenho", a.AltoDesempenho);
      w.f(s, "ComposicaoVeicular", a.ComposicaoVeicular);
      w.f(s, "RetornoVazio", a.RetornoVazio);
      w.viagens(a.Viagens);
      w.impostos(a.Impostos);
      w.pagamentos(a.Pagamentos);
      w.t("Contratado", "CpfOuCnpj", a.Contratado.CpfOuCnpj);
      w.t("Contratado", "RNTRC", a.Contratado.RNTRC);
      w.t("Motorista", "CpfOuCnpj", a.Motorista.CpfOuCnpj);
      w.t("Motorista", "CNH", a.Motorista.CNH);
      // The driver has only a mobile phone here, written as plain DDD and Numero. These are not
      // the Celular.DDD and Celular.Numero keys that telefones would produce.
      w.i("Motorista", "DDD", a.Motorista.Celular.DDD);
      w.i("Motorista", "Numero", a.Motorista.Celular.Numero);
      // The recipient is the one party written without ResponsavelPeloPagamento, hence the false;
      // ler passes false for this section too.
      w.pessoa("Destinatario", a.Destinatario, false);
      w.pessoa("Contratante", a.Contratante, true);
      // RNTRC joins the section that pessoa has just filled. The helper covers what the parties
      // have in common, so the two that also carry a RNTRC add it themselves.
      w.t("Contratante", "RNTRC", a.Contratante.RNTRC);
      // The section is spelled SubContratante, the field Subcontratante. Keep the section's
      // spelling, as ler asks for it in that form.
      w.pessoa("SubContratante", a.Subcontratante, true);
      w.pessoa("Consignatario", a.Consignatario, true);
      w.pessoa("TomadorServico", a.TomadorServico, true);
      w.pessoa("Remetente", a.Remetente, true);
      w.pessoa("ProprietarioCarga", a.ProprietarioCarga, true);
      w.t("ProprietarioCarga", "RNTRC", a.ProprietarioCarga.RNTRC);
      w.veiculos(a.Veiculos);
      // One counter serves the three lists below and is set back to 0 before each. Without the
      // reset, a second list would start after 001, and the reader would find its first number
      // missing and refuse the text.
      std::size_t n = 0;
      for (const auto& p : a.ContratantesCargaFracionada)
        w.t("ContratantesCargaFracionada" + indice("ContratantesCargaFracionada", ++n, 3), "CpfOuCnpj", p.CpfOuCnpj);
      n = 0;
      for (const auto& m : a.ObservacoesAoTransportador)
        w.t("ObservacoesAoTransportador" + indice("ObservacoesAoTransportador", ++n, 3), "Mensagem", m.Mensagem);
      n = 0;
      for (const auto& m : a.ObservacoesAoCredenciado)
        w.t("ObservacoesAoCredenciado" + indice("ObservacoesAoCredenciado", ++n, 3), "Mensagem", m.Mensagem);
      break;
    }
    // Trips and payments use the same section names as in opAdicionar. What tells the two apart is
    // the operation number in [infCIOT].
    case TpOperacao::opAdicionarViagem:
      w.t(s, "CodigoIdentificacaoOperacao", c.AdicionarViagem.CodigoIdentificacaoOperacao);
      w.f(s, "NaoAdicionarParcialmente", c.AdicionarViagem.NaoAdicionarParcialmente);
      w.viagens(c.AdicionarViagem.Viagens);
      w.pagamentos(c.AdicionarViagem.Pagamentos);
      break;
    case TpOperacao::opAdicionarPagamento:
      w.t(s, "CodigoIdentificacaoOperacao", c.AdicionarPagamento.CodigoIdentificacaoOperacao);
      w.pagamentos(c.AdicionarPagamento.Pagamentos);
      break;
    case TpOperacao::opObterCodigoIOT:
      w.t(s, "MatrizCNPJ", c.ObterCodigoOperacaoTransporte.MatrizCNPJ);
      w.t(s, "IdOperacaoCliente", c.ObterCodigoOperacaoTransporte.IdOperacaoCliente);
      break;
    case TpOperacao::opObterPdf:
      w.t(s, "CodigoIdentificacaoOperacao", c.ObterOperacaoTransportePDF.CodigoIdentificacaoOperacao);
      w.t(s, "DocumentoViagem", c.ObterOperacaoTransportePDF.DocumentoViagem);
      break;
    // In a rectification the towns, postal codes and distance belong to the operation itself and
    // go in its own section, not in Viagem sections; vehicles are its only list.
    case TpOperacao::opRetificar: {
      const auto& r = c.RetificarOperacao;
      w.t(s, "CodigoIdentificacaoOperacao", r.CodigoIdentificacaoOperacao);
      w.dt(s, "DataInicioViagem", r.DataInicioViagem);
      w.dt(s, "DataFimViagem", r.DataFimViagem);
      w.i(s, "CodigoNCMNaturezaCarga", r.CodigoNCMNaturezaCarga);
      w.d(s, "PesoCarga", r.PesoCarga);
      w.i(s, "CodigoMunicipioOrigem", r.CodigoMunicipioOrigem);
      w.i(s, "CodigoMunicipioDestino", r.CodigoMunicipioDestino);
      w.i(s, "QuantidadeSaques", r.QuantidadeSaques);
      w.i(s, "QuantidadeTransferencias", r.QuantidadeTransferencias);
      w.d(s, "ValorSaques", r.ValorSaques);
      w.d(s, "ValorTransferencias", r.ValorTransferencias);
      w.c(s, "CodigoTipoCarga", TpTipoCargaToIni(r.CodigoTipoCarga));
      w.t(s, "CepOrigem", r.CepOrigem);
      w.t(s, "CepDestino", r.CepDestino);
      w.i(s, "DistanciaPercorrida", r.DistanciaPercorrida);
      w.veiculos(r.Veiculos);
      break;
    }
    case TpOperacao::opCancelar:
      w.t(s, "CodigoIdentificacaoOperacao", c.CancelarOperacao.CodigoIdentificacaoOperacao);
      w.t(s, "Motivo", c.CancelarOperacao.Motivo);
      break;
    case TpOperacao::opCancelarPagamento:
      w.t(s, "CodigoIdentificacaoOperacao", c.CancelarPagamento.CodigoIdentificacaoOperacao);
      w.t(s, "IdPagamentoCliente", c.CancelarPagamento.IdPagamentoCliente);
      w.t(s, "Motivo", c.CancelarPagamento.Motivo);
      break;
    case TpOperacao::opEncerrar: {
      const auto& e = c.EncerrarOperacao;
      w.t(s, "CodigoIdentificacaoOperacao", e.CodigoIdentificacaoOperacao);
      w.d(s, "PesoCarga", e.PesoCarga);
      w.i(s, "QuantidadeSaques", e.QuantidadeSaques);
      w.i(s, "QuantidadeTransferencias", e.QuantidadeTransferencias);
      w.viagens(e.Viagens);
      w.pagamentos(e.Pagamentos);
      w.impostos(e.Impostos);
      break;
    }
    // This query has no fields, so the text consists of the operation number alone.
    case TpOperacao::opConsultarTipoCarga:
      break;
    case TpOperacao::opAlterarDataLiberacaoPagamento: {
      const auto& a = c.AlterarDataLiberacaoPagamento;
      w.t(s, "CodigoIdentificacaoOperacao", a.CodigoIdentificacaoOperacao);
      w.t(s, "IdPagamentoCliente", a.IdPagamentoCliente);
      w.dt(s, "DataDeLiberacao", a.DataDeLiberacao);
      w.t(s, "Motivo", a.Motivo);
      break;
    }
    case TpOperacao::opRegistrarQtdeMercadoriaDesembarque:
      w.t(s, "CodigoIdentificacaoOperacao", c.RegistrarQuantidadeDaMercadoriaNoDesembarque.CodigoIdentificacaoOperacao);
      w.notasCurtas(c.RegistrarQuantidadeDaMercadoriaNoDesembarque.NotasFiscais);
      break;
    case TpOperacao::opRegistrarPagamentoQuitacao:
      w.t(s, "CodigoIdentificacaoOperacao", c.RegistrarPagamentoQuitacao.CodigoIdentificacaoOperacao);
      w.t(s, "TokenCompra", c.RegistrarPagamentoQuitacao.TokenCompra);
      w.notasCurtas(c.RegistrarPagamentoQuitacao.NotasFiscais);
      break;
    // GravarIni has already turned away operations beyond the range of temFormaIni. This catches
    // one inside the range that has no case, instead of producing a text with nothing but its
    // number.
    default:
      throw EZAZiException("Opção não implementada: " + semOp(op));
  }
}

// ---- reading

class Leitura {
 public:
  // The reader does not own or change the TIniFile; its methods are const and fill the object they
  // are given. Absent keys mostly read as empty text, 0 or a default code, so a misspelled key
  // name here shows up as a missing value, not as an error.
  explicit Leitura(const TIniFile& ini) : ini_(ini) {}
  // Tells whether the key exists, not whether it has a value: a key followed by nothing after the
  // equals sign counts as present.
  bool tem(const std::string& s, const char* k) const { return ini_.HasKey(s, k); }
  // `def` stands in for an absent key only. With a default of "0", a text without CepOrigem gives
  // "0", while one with an empty CepOrigem gives an empty string.
  std::string t(const std::string& s, const char* k, const std::string& def = {}) const {
    return tem(s, k) ? iv::unescape(ini_.ReadString(s, k, ""), true) : def;
  }
  // A blank or absent value quietly becomes 0. Text that is there but is not an integer goes to
  // iv::unreadableInteger together with its place, for example "[Viagem001] DistanciaPercorrida",
  // so that the message can point to the key.
  int i(const std::string& s, const char* k) const {
    bool ok = false;
    const std::string texto = ini_.ReadString(s, k, "");
    int v = iv::integer(texto, ok);
    if (!ok && !iv::emptyValue(texto)) iv::unreadableInteger(texto, "[" + s + "] " + k);
    return ok ? v : 0;
  }
  double d(const std::string& s, const char* k) const {
    return iv::number(ini_.ReadString(s, k, ""), 0, "[" + s + "] " + k);
  }
  // An error from the date conversion is passed on with the section and key added, since the
  // conversion itself does not know where the text came from. There is no return after the catch,
  // so this relies on iv::refusedAt not coming back.
  DateTime dt(const std::string& s, const char* k) const {
    try {
      return iv::readDate(ini_.ReadString(s, k, ""), false);
    } catch (const std::exception& e) {
      iv::refusedAt(e, "[" + s + "] " + k);
    }
  }
  bool f(const std::string& s, const char* k) const { return i(s, k) != 0; }
  // A code outside its table is refused naming the place: read as the table's first
  // value it would silently change what the text says. An empty code (a value the
  // layout has no code for) takes the default.
  template <class E, class F>
  E c(const std::string& s, const char* k, const char* def, F conv) const {
    // E appears only in the return type and must be named at the call, while the type of `conv` is
    // deduced. An absent key arrives here as empty text and is handled like an empty code.
    std::string texto = ini_.ReadString(s, k, "");
    // The default is a code in text form and passes through `conv` like any other. It therefore
    // has to exist in that table: with a default the table does not know, even a text without the
    // key would be refused.
    if (iv::emptyValue(texto)) texto = def;
    bool ok = false;
    // Blanks around the code are removed only for the conversion; the message for an unknown code
    // gets the text as it was written.
    E v = conv(ok, core::trimBlanks(texto));
    if (!ok) iv::unreadableCode(texto, "[" + s + "] " + k);
    return v;
  }

  void banco(const std::string& s, TInformacoesBancarias& b) const {
    b.InstituicaoBancaria = t(s, "InstituicaoBancaria");
    b.Agencia = t(s, "Agencia");
    b.Conta = t(s, "Conta");
    b.TipoConta = c<tpTipoConta>(s, "TipoConta", "0", IniToTpTipoConta);
  }
  // `pre` must be the prefix the writer used for the same section. With another one none of the
  // keys would be found, and all the numbers would read as 0 without an error.
  void telefones(const std::string& s, TTelefones& tel, const std::string& pre) const {
    tel.Celular.DDD = i(s, (pre + "Celular.DDD").c_str());
    tel.Celular.Numero = i(s, (pre + "Celular.Numero").c_str());
    tel.Fixo.DDD = i(s, (pre + "Fixo.DDD").c_str());
    tel.Fixo.Numero = i(s, (pre + "Fixo.Numero").c_str());
    tel.Fax.DDD = i(s, (pre + "Fax.DDD").c_str());
    tel.Fax.Numero = i(s, (pre + "Fax.Numero").c_str());
  }
  // A party whose section is missing is not an error: its texts become empty and its numbers 0.
  // With `pagador` false the payment flag is not looked up and keeps the value the document
  // already had.
  void pessoa(const std::string& s, TPessoa& p, bool pagador) const {
    p.NomeOuRazaoSocial = t(s, "NomeOuRazaoSocial");
    p.CpfOuCnpj = t(s, "CpfOuCnpj");
    p.Endereco.Bairro = t(s, "Bairro");
    p.Endereco.Rua = t(s, "Rua");
    p.Endereco.Numero = t(s, "Numero");
    p.Endereco.Complemento = t(s, "Complemento");
    p.Endereco.CEP = t(s, "CEP");
    p.Endereco.CodigoMunicipio = i(s, "CodigoMunicipio");
    p.EMail = t(s, "EMail");
    telefones(s, p.Telefones, "");
    if (pagador) p.ResponsavelPeloPagamento = f(s, "ResponsavelPeloPagamento");
  }
  void impostos(TImpostos& im) const {
    const std::string s = "Impostos";
    im.IRRF = d(s, "IRRF");
    im.SestSenat = d(s, "SestSenat");
    im.INSS = d(s, "INSS");
    im.ISSQN = d(s, "ISSQN");
    im.OutrosImpostos = d(s, "OutrosImpostos");
    im.DescricaoOutrosImpostos = t(s, "DescricaoOutrosImpostos");
  }
  // A list ends at the first item whose sentinel is absent or blank. An item there
  // that still holds values, or a next item after it, would be dropped without a
  // word (a payment among them): the text is refused naming the section instead.
  // Any later number of the list counts, not only the next one (Pagamento004 after a
  // missing Pagamento002).
  bool fim(const std::string& prefixo, int n, int digitos, int maximo, const char* sentinela) const {
    const std::string s = prefixo + iv::idx(n, digitos);
    // A filled sentinel means there is an item to read, so the caller goes on. The checks below
    // run only once, at the number where the list stops.
    if (!core::trimBlanks(ini_.ReadString(s, sentinela, "")).empty()) return false;
    // The sentinel itself is skipped, compared without regard to case. Keys with empty values are
    // let through, so a section left as a blank template still ends the list normally.
    for (const std::string& k : ini_.Keys(s))
      if (core::lowerAscii(k) != core::lowerAscii(sentinela) && !iv::emptyValue(ini_.ReadString(s, k, "")))
        throw EZAZiException("A seção [" + s + "] tem valores mas não tem " + sentinela +
                             ", que abre cada item da lista; o item não seria lido.");
    // With Veiculo1 and Veiculo3 in the text, the list stops at n = 2 and the search finds
    // Veiculo3 at k = 3, so the text is refused. The mere existence of the later section is
    // enough, even if it is empty. `maximo` must equal the bound of the caller's loop.
    for (int k = n + 1; k <= maximo; ++k) {
      const std::string seguinte = prefixo + iv::idx(k, digitos);
      if (ini_.HasSection(seguinte))
        throw EZAZiException("A seção [" + s + "] não tem " + sentinela + " e a lista continua em [" + seguinte +
                             "]; os itens depois dela não seriam lidos.");
    }
    // Reached when nothing would be left behind. For a list that is not in the text at all this
    // happens at n = 1, and the collection gets no items.
    return true;
  }
  void viagens(TViagemCollection& vs) const {
    // The bound goes with the width of the number: 999 is the largest that fits in three digits.
    for (int n = 1; n <= 999; ++n) {
      const std::string num = iv::idx(n, 3), s = "Viagem" + num;
      // The end is tested before New() is called, so no empty trip is added for the number at
      // which the list stops.
      if (fim("Viagem", n, 3, 999, "DocumentoViagem")) break;
      auto& v = vs.New();
      v.DocumentoViagem = t(s, "DocumentoViagem");
      v.CodigoMunicipioOrigem = i(s, "CodigoMunicipioOrigem");
      v.CodigoMunicipioDestino = i(s, "CodigoMunicipioDestino");
      v.CepOrigem = t(s, "CepOrigem");
      v.CepDestino = t(s, "CepDestino");
      v.DistanciaPercorrida = i(s, "DistanciaPercorrida");
      v.LatitudeOrigem = d(s, "LatitudeOrigem");
      v.LongitudeOrigem = d(s, "LongitudeOrigem");
      v.LatitudeDestino = d(s, "LatitudeDestino");
      v.LongitudeDestino = d(s, "LongitudeDestino");
      auto& o = v.Valores;
      o.TotalOperacao = d(s, "TotalOperacao");
      o.TotalViagem = d(s, "TotalViagem");
      o.TotalDeAdiantamento = d(s, "TotalDeAdiantamento");
      o.TotalDeQuitacao = d(s, "TotalDeQuitacao");
      o.Combustivel = d(s, "Combustivel");
      o.Pedagio = d(s, "Pedagio");
      o.OutrosCreditos = d(s, "OutrosCreditos");
      o.JustificativaOutrosCreditos = t(s, "JustificativaOutrosCreditos");
      o.Seguro = d(s, "Seguro");
      o.OutrosDebitos = d(s, "OutrosDebitos");
      o.JustificativaOutrosDebitos = t(s, "JustificativaOutrosDebitos");
      banco(s, v.InformacoesBancarias);
      for (int k = 1; k <= 999; ++k) {
        const std::string sn = "NotaFiscal" + num + iv::idx(k, 3);
        // The prefix handed to fim already contains the trip's number, so the search for a gap
        // stays within this trip: for trip 002 it looks at NotaFiscal002001 onwards and does not
        // see the invoices of trip 003.
        if (fim("NotaFiscal" + num, k, 3, 999, "Numero")) break;
        auto& nf = v.NotasFiscais.New();
        nf.Numero = t(sn, "Numero");
        nf.Serie = t(sn, "Serie");
        nf.CnpjEmissor = t(sn, "CnpjEmissor");
        nf.Data = dt(sn, "Data");
        nf.ValorTotal = d(sn, "ValorTotal");
        nf.ValorDaMercadoriaPorUnidade = d(sn, "ValorDaMercadoriaPorUnidade");
        nf.CodigoNCMNaturezaCarga = i(sn, "CodigoNCMNaturezaCarga");
        nf.DescricaoDaMercadoria = t(sn, "DescricaoDaMercadoria");
        nf.UnidadeDeMedidaDaMercadoria = c<TpUnidadeDeMedidaDaMercadoria>(sn, "UnidadeDeMedidaDaMercadoria", "0",
                                                                           IniToTpUnidadeDeMedidaDaMercadoria);
        // Defaults are codes of each table, not positions in the enum, which is why some are "0"
        // and others "1". Take the value from the table of the type when adding a field.
        nf.TipoDeCalculo = c<TpViagemTipoDeCalculo>(sn, "TipoDeCalculo", "1", IniToTpViagemTipoDeCalculo);
        nf.ValorDoFretePorUnidadeDeMercadoria = d(sn, "ValorDoFretePorUnidadeDeMercadoria");
        nf.QuantidadeDaMercadoriaNoEmbarque = d(sn, "QuantidadeDaMercadoriaNoEmbarque");
        nf.ToleranciaDePerdaDeMercadoria.Tipo =
            c<TpTipoProporcao>(sn, "ToleranciaDePerdaDeMercadoria.Tipo", "0", IniToTpTipoProporcao);
        nf.ToleranciaDePerdaDeMercadoria.Valor = d(sn, "ToleranciaDePerdaDeMercadoria.Valor");
        auto& df = nf.DiferencaDeFrete;
        df.Tipo = c<TpDiferencaFrete>(sn, "DiferencaDeFrete.Tipo", "1", IniToTpDiferencaFrete);
        df.Base = c<TpDiferencaFreteBaseCalculo>(sn, "DiferencaDeFrete.Base", "1", IniToTpDiferencaFreteBaseCalculo);
        df.Tolerancia.Tipo = c<TpTipoProporcao>(sn, "Tolerancia.Tipo", "0", IniToTpTipoProporcao);
        df.Tolerancia.Valor = d(sn, "Tolerancia.Valor");
        df.MargemGanho.Tipo = c<TpTipoProporcao>(sn, "MargemGanho.Tipo", "0", IniToTpTipoProporcao);
        df.MargemGanho.Valor = d(sn, "MargemGanho.Valor");
        df.MargemPerda.Tipo = c<TpTipoProporcao>(sn, "MargemPerda.Tipo", "0", IniToTpTipoProporcao);
        df.MargemPerda.Valor = d(sn, "MargemPerda.Valor");
      }
    }
  }
  void pagamentos(TPagamentoCollection& ps) const {
    for (int n = 1; n <= 999; ++n) {
      const std::string s = "Pagamento" + iv::idx(n, 3);
      // A payment that has values but no IdPagamentoCliente stops the reading with a message
      // naming its section, so an amount cannot drop out of the request unnoticed.
      if (fim("Pagamento", n, 3, 999, "IdPagamentoCliente")) break;
      auto& p = ps.New();
      p.IdPagamentoCliente = t(s, "IdPagamentoCliente");
      p.DataDeLiberacao = dt(s, "DataDeLiberacao");
      p.Valor = d(s, "Valor");
      p.TipoPagamento = c<TpTipoPagamento>(s, "TipoPagamento", "1", IniToTpTipoPagamento);
      p.Categoria = c<TpTipoCategoriaPagamento>(s, "Categoria", "1", IniToTpTipoCategoriaPagamento);
      p.Documento = t(s, "Documento");
      p.IndicadorPagamento = t(s, "IndicadorPagamento");
      p.CpfCnpjCreditado = t(s, "CpfCnpjCreditado");
      p.NumeroParcela = i(s, "NumeroParcela");
      p.CodigoPagamento = t(s, "CodigoPagamento");
      banco(s, p.InformacoesBancarias);
      p.InformacaoAdicional = t(s, "InformacaoAdicional");
      p.TipoChavePix = t(s, "TipoChavePix");
      p.ValorChavePix = t(s, "ValorChavePix");
      p.IdentificadorPix = t(s, "IdentificadorPix");
      p.CnpjFilialAbastecimento = t(s, "CnpjFilialAbastecimento");
    }
  }
  void veiculos(TVeiculoCollection& vs) const {
    // The bound 9 and the width 1 belong together and match the writer. Raising one without the
    // other would make the reader look for names the writer does not produce.
    for (int n = 1; n <= 9; ++n) {
      const std::string s = "Veiculo" + iv::idx(n, 1);
      if (fim("Veiculo", n, 1, 9, "Placa")) break;
      vs.New().setPlaca(t(s, "Placa"));
    }
  }
  void notasCurtas(TNotaFiscalCollection& ns) const {
    for (int n = 1; n <= 999; ++n) {
      const std::string s = "NotaFiscal" + iv::idx(n, 3);
      // Numero opens each item, as it does for the invoices of a trip, but the prefix has no trip
      // number: the first section is [NotaFiscal001].
      if (fim("NotaFiscal", n, 3, 999, "Numero")) break;
      auto& nf = ns.New();
      nf.Numero = t(s, "Numero");
      nf.Serie = t(s, "Serie");
      nf.QuantidadeDaMercadoriaNoDesembarque = d(s, "QuantidadeDaMercadoriaNoDesembarque");
    }
  }
  template <class F>
  void lista(const char* prefixo, const char* chave, F add) const {
    // Serves lists whose items have a single text. `chave` is both the value and the sign that the
    // item exists, so an item with a blank text cannot be kept in the middle of the list. The
    // callback does the storing, which lets one loop serve collections of different item types.
    for (int n = 1; n <= 999; ++n) {
      const std::string s = prefixo + iv::idx(n, 3);
      if (fim(prefixo, n, 3, 999, chave)) break;
      add(t(s, chave));
    }
  }

 private:
  const TIniFile& ini_;
};

// Fills the fields of the operation named in the text and leaves those of other operations as they
// were. It can throw at any field after having set earlier ones, so it must be given an object
// that may be thrown away, as LerIni does.
void ler(TCIOT& c, const TIniFile& ini) {
  Leitura r(ini);
  // When the text gives no operation number, 0 is the value handed to the conversion. Everything
  // after this depends on the result: it selects the section name and the case.
  const TpOperacao op = IntToTpOperacao(iv::integerAt(ini, "infCIOT", "Operacao", 0));
  c.Integradora.Operacao = op;
  const std::string s = semOp(op);
  switch (op) {
    case TpOperacao::opLogin:
      // The user is replaced even by an empty value, but Integrador is taken only together with a
      // user; without one the document keeps the Integrador it had.
      c.Integradora.Usuario = r.t(s, "Usuario");
      if (!c.Integradora.Usuario.empty()) {
        // A password in an INI text is not taken: it comes from the settings.
        c.Integradora.Integrador = r.t(s, "Integrador");
      }
      break;
    case TpOperacao::opLogout:
      // A value under Token only decides whether Integrador is read. The token itself is not
      // copied into the document.
      if (!r.t(s, "Token").empty()) c.Integradora.Integrador = r.t(s, "Integrador");
      break;
    case TpOperacao::opGravarProprietario: {
      auto& o = c.GravarProprietario;
      o.CNPJ = r.t(s, "CNPJ");
      o.TipoPessoa = r.c<tpTipoPessoa>(s, "TipoPessoa", "0", IniToTpTipoPessoa);
      o.RazaoSocial = r.t(s, "RazaoSocial");
      o.RNTRC = r.t(s, "RNTRC");
      o.Endereco.Bairro = r.t(s, "Bairro");
      o.Endereco.Rua = r.t(s, "Rua");
      o.Endereco.Numero = r.t(s, "Numero");
      o.Endereco.Complemento = r.t(s, "Complemento");
      o.Endereco.CEP = r.t(s, "CEP");
      o.Endereco.CodigoMunicipio = r.i(s, "CodigoMunicipio");
      r.telefones(s, o.Telefones, "");
      break;
    }
    case TpOperacao::opGravarVeiculo: {
      auto& o = c.GravarVeiculo;
      o.Placa = r.t(s, "Placa");
      o.Renavam = r.t(s, "Renavam");
      o.Chassi = r.t(s, "Chassi");
      o.RNTRC = r.t(s, "RNTRC");
      o.NumeroDeEixos = r.i(s, "NumeroDeEixos");
      o.CodigoMunicipio = r.i(s, "CodigoMunicipio");
      o.Marca = r.t(s, "Marca");
      o.Modelo = r.t(s, "Modelo");
      o.AnoFabricacao = r.i(s, "AnoFabricacao");
      o.AnoModelo = r.i(s, "AnoModelo");
      o.Cor = r.t(s, "Cor");
      o.Tara = r.i(s, "Tara");
      o.CapacidadeKg = r.i(s, "CapacidadeKg");
      o.CapacidadeM3 = r.i(s, "CapacidadeM3");
      o.TipoRodado = r.c<TpTipoRodado>(s, "TipoRodado", "0", IniToTpTipoRodado);
      o.TipoCarroceria = r.c<TpTipoCarroceria>(s, "TipoCarroceria", "0", IniToTpTipoCarroceria);
      break;
    }
    case TpOperacao::opGravarMotorista: {
      auto& o = c.GravarMotorista;
      o.CPF = r.t(s, "CPF");
      o.Nome = r.t(s, "Nome");
      o.CNH = r.t(s, "CNH");
      o.DataNascimento = r.dt(s, "DataNascimento");
      o.NomeDeSolteiraDaMae = r.t(s, "NomeDeSolteiraDaMae");
      o.Endereco.Bairro = r.t(s, "Endereco.Bairro");
      o.Endereco.Rua = r.t(s, "Endereco.Rua");
      o.Endereco.Numero = r.t(s, "Endereco.Numero");
      o.Endereco.Complemento = r.t(s, "Endereco.Complemento");
      o.Endereco.CEP = r.t(s, "Endereco.CEP");
      o.Endereco.CodigoMunicipio = r.i(s, "Endereco.CodigoMunicipio");
      // The prefix ends with its dot because telefones joins the parts without adding anything
      // between them.
      r.telefones(s, o.Telefones, "Telefones.");
      break;
    }
    case TpOperacao::opAdicionar: {
      auto& a = c.AdicionarOperacao;
      a.TipoViagem = r.c<TpTipoViagem>(s, "TipoViagem", "0", IniToTpTipoViagem);
      a.TipoPagamento = r.c<TpTipoPagamento>(s, "TipoPagamento", "1", IniToTpTipoPagamento);
      a.BloquearNaoEquiparado = r.f(s, "BloquearNaoEquiparado");
      a.MatrizCNPJ = r.t(s, "MatrizCNPJ");
      a.FilialCNPJ = r.t(s, "FilialCNPJ");
      a.IdOperacaoCliente = r.t(s, "IdOperacaoCliente");
      a.DataInicioViagem = r.dt(s, "DataInicioViagem");
      a.DataFimViagem = r.dt(s, "DataFimViagem");
      a.CodigoNCMNaturezaCarga = r.i(s, "CodigoNCMNaturezaCarga");
      a.PesoCarga = r.d(s, "PesoCarga");
      a.TipoEmbalagem = r.c<tpTipoEmbalagem>(s, "TipoEmbalagem", "0", IniToTpTipoEmbalagem);
      a.CodigoIdentificacaoOperacaoPrincipal = r.t(s, "CodigoIdentificacaoOperacaoPrincipal");
      a.EntregaDocumentacao = r.c<TpEntregaDocumentacao>(s, "EntregaDocumentacao", "0", IniToTpEntregaDocumentacao);
      a.QuantidadeSaques = r.i(s, "QuantidadeSaques");
      a.QuantidadeTransferencias = r.i(s, "QuantidadeTransferencias");
      a.ValorSaques = r.d(s, "ValorSaques");
      a.ValorTransferencias = r.d(s, "ValorTransferencias");
      a.CodigoTipoCarga = r.c<tpTipoCarga>(s, "CodigoTipoCarga", "0", IniToTpTipoCarga);
      a.AltoDesempenho = r.f(s, "AltoDesempenho");
      a.ComposicaoVeicular = r.f(s, "ComposicaoVeicular");
      a.RetornoVazio = r.f(s, "RetornoVazio");
      r.viagens(a.Viagens);
      r.impostos(a.Impostos);
      r.pagamentos(a.Pagamentos);
      // From here on the fields come from sections other than the operation's own, so the section
      // name is written out instead of `s`.
      a.Contratado.CpfOuCnpj = r.t("Contratado", "CpfOuCnpj");
      a.Contratado.RNTRC = r.t("Contratado", "RNTRC");
      a.Motorista.CpfOuCnpj = r.t("Motorista", "CpfOuCnpj");
      a.Motorista.CNH = r.t("Motorista", "CNH");
      a.Motorista.Celular.DDD = r.i("Motorista", "DDD");
      a.Motorista.Celular.Numero = r.i("Motorista", "Numero");
      r.pessoa("Destinatario", a.Destinatario, false);
      r.pessoa("Contratante", a.Contratante, true);
      a.Contratante.RNTRC = r.t("Contratante", "RNTRC");
      r.pessoa("SubContratante", a.Subcontratante, true);
      r.pessoa("Consignatario", a.Consignatario, true);
      r.pessoa("TomadorServico", a.TomadorServico, true);
      r.pessoa("Remetente", a.Remetente, true);
      r.pessoa("ProprietarioCarga", a.ProprietarioCarga, true);
      a.ProprietarioCarga.RNTRC = r.t("ProprietarioCarga", "RNTRC");
      r.veiculos(a.Veiculos);
      // The callbacks capture `a` by reference, which is fine because lista calls them before it
      // returns. Each one creates its item only when a text was found, so no empty items arise.
      r.lista("ContratantesCargaFracionada", "CpfOuCnpj",
              [&](std::string v) { a.ContratantesCargaFracionada.New().CpfOuCnpj = std::move(v); });
      r.lista("ObservacoesAoTransportador", "Mensagem",
              [&](std::string v) { a.ObservacoesAoTransportador.New().Mensagem = std::move(v); });
      r.lista("ObservacoesAoCredenciado", "Mensagem",
              [&](std::string v) { a.ObservacoesAoCredenciado.New().Mensagem = std::move(v); });
      break;
    }
    case TpOperacao::opAdicionarViagem:
      c.AdicionarViagem.CodigoIdentificacaoOperacao = r.t(s, "CodigoIdentificacaoOperacao");
      c.AdicionarViagem.NaoAdicionarParcialmente = r.f(s, "NaoAdicionarParcialmente");
      r.viagens(c.AdicionarViagem.Viagens);
      r.pagamentos(c.AdicionarViagem.Pagamentos);
      break;
    case TpOperacao::opAdicionarPagamento:
      c.AdicionarPagamento.CodigoIdentificacaoOperacao = r.t(s, "CodigoIdentificacaoOperacao");
      r.pagamentos(c.AdicionarPagamento.Pagamentos);
      break;
    case TpOperacao::opObterCodigoIOT:
      c.ObterCodigoOperacaoTransporte.MatrizCNPJ = r.t(s, "MatrizCNPJ");
      c.ObterCodigoOperacaoTransporte.IdOperacaoCliente = r.t(s, "IdOperacaoCliente");
      break;
    case TpOperacao::opObterPdf:
      c.ObterOperacaoTransportePDF.CodigoIdentificacaoOperacao = r.t(s, "CodigoIdentificacaoOperacao");
      c.ObterOperacaoTransportePDF.DocumentoViagem = r.t(s, "DocumentoViagem");
      break;
    case TpOperacao::opRetificar: {
      auto& o = c.RetificarOperacao;
      // Here an absent key gives "0" instead of empty text, and the two postal codes below do the
      // same. A key that is present but blank still gives an empty text.
      o.CodigoIdentificacaoOperacao = r.t(s, "CodigoIdentificacaoOperacao", "0");
      o.DataInicioViagem = r.dt(s, "DataInicioViagem");
      o.DataFimViagem = r.dt(s, "DataFimViagem");
      o.CodigoNCMNaturezaCarga = r.i(s, "CodigoNCMNaturezaCarga");
      o.PesoCarga = r.d(s, "PesoCarga");
      o.CodigoMunicipioOrigem = r.i(s, "CodigoMunicipioOrigem");
      o.CodigoMunicipioDestino = r.i(s, "CodigoMunicipioDestino");
      o.QuantidadeSaques = r.i(s, "QuantidadeSaques");
      o.QuantidadeTransferencias = r.i(s, "QuantidadeTransferencias");
      o.ValorSaques = r.d(s, "ValorSaques");
      o.ValorTransferencias = r.d(s, "ValorTransferencias");
      o.CodigoTipoCarga = r.c<tpTipoCarga>(s, "CodigoTipoCarga", "0", IniToTpTipoCarga);
      o.CepOrigem = r.t(s, "CepOrigem", "0");
      o.CepDestino = r.t(s, "CepDestino", "0");
      o.DistanciaPercorrida = r.i(s, "DistanciaPercorrida");
      r.veiculos(o.Veiculos);
      break;
    }
    case TpOperacao::opCancelar:
      c.CancelarOperacao.CodigoIdentificacaoOperacao = r.t(s, "CodigoIdentificacaoOperacao");
      c.CancelarOperacao.Motivo = r.t(s, "Motivo");
      break;
    case TpOperacao::opCancelarPagamento:
      c.CancelarPagamento.CodigoIdentificacaoOperacao = r.t(s, "CodigoIdentificacaoOperacao");
      c.CancelarPagamento.IdPagamentoCliente = r.t(s, "IdPagamentoCliente");
      c.CancelarPagamento.Motivo = r.t(s, "Motivo");
      break;
    case TpOperacao::opEncerrar: {
      auto& e = c.EncerrarOperacao;
      e.CodigoIdentificacaoOperacao = r.t(s, "CodigoIdentificacaoOperacao");
      e.PesoCarga = r.d(s, "PesoCarga");
      e.QuantidadeSaques = r.i(s, "QuantidadeSaques");
      e.QuantidadeTransferencias = r.i(s, "QuantidadeTransferencias");
      r.viagens(e.Viagens);
      r.pagamentos(e.Pagamentos);
      r.impostos(e.Impostos);
      break;
    }
    // There is nothing to read beyond the operation, which has already been stored above the
    // switch.
    case TpOperacao::opConsultarTipoCarga:
      break;
    case TpOperacao::opAlterarDataLiberacaoPagamento: {
      auto& a = c.AlterarDataLiberacaoPagamento;
      a.CodigoIdentificacaoOperacao = r.t(s, "CodigoIdentificacaoOperacao");
      a.IdPagamentoCliente = r.t(s, "IdPagamentoCliente");
      a.DataDeLiberacao = r.dt(s, "DataDeLiberacao");
      a.Motivo = r.t(s, "Motivo");
      break;
    }
    case TpOperacao::opRegistrarQtdeMercadoriaDesembarque:
      c.RegistrarQuantidadeDaMercadoriaNoDesembarque.CodigoIdentificacaoOperacao = r.t(s, "CodigoIdentificacaoOperacao");
      r.notasCurtas(c.RegistrarQuantidadeDaMercadoriaNoDesembarque.NotasFiscais);
      break;
    case TpOperacao::opRegistrarPagamentoQuitacao:
      c.RegistrarPagamentoQuitacao.CodigoIdentificacaoOperacao = r.t(s, "CodigoIdentificacaoOperacao");
      c.RegistrarPagamentoQuitacao.TokenCompra = r.t(s, "TokenCompra");
      r.notasCurtas(c.RegistrarPagamentoQuitacao.NotasFiscais);
      break;
    // An operation without a case is refused here. The operation number has by then been set in
    // the object passed in, but LerIni passes a copy, so the caller's document does not change.
    default:
      throw EZAZiException("Opção não implementada: " + semOp(op));
  }
}

}  // namespace

// Builds the text from the document's current state and changes nothing in it. The operation is
// checked first, so an unsupported one is refused before any writing starts.
std::string TCIOTIniWriter::GravarIni() const {
  if (!temFormaIni(CIOT.Integradora.Operacao)) throw EZAZiException("Opção não implementada: " + semOp(CIOT.Integradora.Operacao));
  TIniFile ini;
  escrever(CIOT, ini);
  // Pairs of line breaks are reduced to one, which removes the blank lines between sections. This
  // has to come before the next step: once the breaks are CR LF, two line feeds no longer stand
  // side by side and the pattern would not match.
  std::string texto = core::replaceAll(ini.toText(), "\n\n", "\n");
  // Expects bare line feeds from toText. A break that already was CR LF would come out with a
  // second carriage return.
  return core::replaceAll(texto, "\n", "\r\n");
}

// Takes either the INI text itself or the path of a file holding it, and decides by the look of
// the argument. It returns true or throws; there is no false result for a caller to test.
bool TCIOTIniReader::LerIni(const std::string& textoOuArquivo) {
  std::string texto = textoOuArquivo;
  if (!iv::looksLikeIni(texto)) {
    // The error_code form keeps the file check from throwing when the argument is not usable as a
    // path, such as a long piece of broken text. It then counts as not being a file and gets one
    // of the two messages below.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(textoOuArquivo, ec)) {
      // Picks the more helpful message. Brackets or an equals sign suggest that INI text was
      // meant, so the text is called invalid; something like "ciot.ini" is taken for a file name
      // and reported as not found.
      if (textoOuArquivo.find_first_of("[]=") != std::string::npos || textoOuArquivo.empty())
        throw EZAZiException("String INI informada não é válida.");
      throw EZAZiException("Arquivo: " + textoOuArquivo + " não encontrado.");
    }
    // The size is checked before the file is loaded. If the size cannot be obtained, file_size
    // returns the largest value of its type, which is also over the limit, so that file is refused
    // with the same message.
    if (std::filesystem::file_size(textoOuArquivo, ec) > kMaxTexto) throw EZAZiException("Texto INI grande demais.");
    texto = leitura::TextoDoArquivo(textoOuArquivo, kMaxTexto, "um texto INI");
  }
  // Covers text passed in directly, which has not met a size check yet. It counts the bytes as
  // received, before decoding and unescaping.
  if (texto.size() > kMaxTexto) throw EZAZiException("Texto INI grande demais.");
  // The text is decoded first, then unescaped as a whole, and only then split into sections and
  // keys. Values read through Leitura::t are unescaped once more, with the other flag, so the two
  // calls are not interchangeable.
  TIniFile ini = TIniFile::fromText(iv::unescape(core::decodeLegacyText(texto), false), true);
  // Read into a copy: a text refused halfway leaves the document as it was.
  TCIOT lido = CIOT;
  ler(lido, ini);
  // Reached only when ler has finished without throwing, so the document changes in one step.
  // `lido` is not used afterwards and can be moved from.
  CIOT = std::move(lido);
  return true;
}

}  // namespace orvane::dfe::ciot
