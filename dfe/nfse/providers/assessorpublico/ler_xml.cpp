/*
 * Fills an NFSe from an AssessorPublico document, either its XML or the INI interchange text.
 * LerXml tells an issued NFS-e from an RPS by its elements and hands it to LerXmlNfse or
 * LerXmlRps; LerIni tells them apart by the "TipoXML" key and reads both kinds itself. Both entry
 * points first store the configured line-break mark in quebraLinha_, which TrocarQuebra needs for
 * every long text. Totals the document does not give are computed in Currency after the amounts
 * they depend on. Unknown flags and codes raise, naming their element or key, so a failed read can
 * leave the note partly filled.
 */
#include "dfe/nfse/providers/assessorpublico/ler_xml.h"

#include <cstdio>

#include "core/currency.h"
#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/common/inifile.h"
#include "dfe/common/leitura.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/nfse/model/dinheiro.h"
#include "dfe/nfse/provider/provider.h"
#include "dfe/common/interchange/inivalues.h"

namespace orvane::dfe::nfse {

namespace {

using core::Currency;
// Amounts are added and multiplied as Currency, and only the final result goes back to double.
Currency apMoeda(double v) { return dinheiro(v); }

// Tells a real date or time from a blank mask such as "  /  /  ", which is not empty but has
// nothing to read.
bool apTemDigito(const std::string& s) { return s.find_first_of("0123456789") != std::string::npos; }

// A one-letter flag of the layout: `sim` or `nao` (an empty text is `vazio`); any other
// letter is no value of the flag and refuses the document, naming its element.
template <class E>
E apBandeira(const std::string& t, const char* nome, char sim, E vSim, char nao, E vNao, E vazio) {
  // The letters are compared exactly: with 'S' and 'N' as the values, "s" or "SIM" is refused. The
  // last call has to raise, as no value is returned after it.
  if (t.empty()) return vazio;
  if (t.size() == 1 && t[0] == sim) return vSim;
  if (t.size() == 1 && t[0] == nao) return vNao;
  interchange::ini::unreadableCode(t, nome);
}

}  // namespace

std::string TNFSeR_AssessorPublico::TrocarQuebra(const std::string& s) const {
  // With the mark ";" the text "a;b" becomes two lines parted by CR LF. Without a configured mark
  // there is nothing to look for, and the text stays as it is.
  return quebraLinha_.empty() ? s : core::replaceAll(s, quebraLinha_, "\r\n");
}

bool TNFSeR_AssessorPublico::LerXml() {
  // Set before any element is read, because the descriptions and observations go through
  // TrocarQuebra.
  quebraLinha_ = provider_.ConfigGeral().QuebradeLinha;
  if (core::trimControl(Arquivo).empty()) throw EZAZiDFeException("Arquivo xml não carregado.");
  CarregarIniParamsTab();
  platform::dfe::XmlDocument d = CarregarDocumento();
  if (!d.root()) throw EZAZiDFeException("Arquivo xml vazio.");
  XmlElement raiz = d.root();
  // One note per text (the batch answer hands its notes over one by one): a second
  // NOTA or SERVICOS would otherwise be dropped for the first.
  XmlElement nota = Grupo(raiz, "NOTA") ? Grupo(raiz, "NOTA") : raiz;
  // Any one of the three elements is enough. The RPS writer of this layout puts none of them in
  // its "NOTA", so a document it wrote is read as an RPS.
  const bool nfse = nota.child("COD") || nota.child("RPS") || nota.child("PRESTCPFCNPJ");
  tpXML = nfse ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
  NFSe.tpXML = tpXML;
  const bool r = nfse ? LerXmlNfse(nota) : LerXmlRps(nota);
  // Comes last because it works on Discriminacao, which LerXmlRps fills from "OBSERVACAO".
  LerItensDaDiscriminacao(NFSe.Servico.Discriminacao);
  return r;
}

bool TNFSeR_AssessorPublico::LerXmlNfse(XmlElement no) {
  TDadosServico& s = NFSe.Servico;
  TValores& v = s.Valores;
  LerCancelamento(no);
  // Undoes an "&amp;" still standing in the value that was read, so that the link's parameters are
  // parted by a plain "&".
  NFSe.Link = core::replaceAll(Texto(no, "LINK"), "&amp;", "&");
  NFSe.NumeroLote = Texto(no, "LOTE");
  NFSe.Numero = Texto(no, "COD");
  NFSe.InfID.ID = NFSe.Numero;
  NFSe.Situacao = Inteiro(no, "SITCOD");
  NFSe.IdentificacaoRps.Numero = Texto(no, "SEQUENCIA");
  // The element "RPS" carries the verification code here; the number of the RPS comes from
  // "SEQUENCIA".
  NFSe.CodigoVerificacao = Texto(no, "RPS");
  const int mes = Inteiro(no, "MESCOMP"), ano = Inteiro(no, "ANOCOMP");
  if (mes > 0 && ano > 0) {
    try {
      // The competence is kept as the first day of its month: month 3 of 2024 gives 1 March 2024.
      // A pair that makes no date, such as month 13, leaves the competence as it was and does not
      // refuse the note.
      NFSe.Competencia = core::DateTime::fromCivil(ano, mes, 1);
    } catch (const std::exception&) {
    }
  }
  std::string data = Texto(no, "DATA");
  const std::string hora = Texto(no, "HORA");
  // An hour without digits adds nothing, so the date is then read alone. With "05/03/2024" and
  // "10:20:00" the text to read is "05/03/2024 10:20:00".
  if (apTemDigito(hora)) data += " " + hora;
  if (apTemDigito(data)) NFSe.DataEmissao = DataDiaMesAno(data, "DATA");
  NFSe.OptanteSimplesNacional = apBandeira(Texto(no, "PRESTSUPERSIMP"), "PRESTSUPERSIMP", 'S', TnfseSimNao::snSim, 'N',
                                          TnfseSimNao::snNao, TnfseSimNao::snNao);
  NFSe.OutrasInformacoes = TrocarQuebra(Texto(no, "OBSSERVICO"));
  s.ItemListaServico = Texto(no, "ATIVCOD");
  s.xItemListaServico = Texto(no, "ATIVDESC");
  // The taker's municipality fills three fields: the service's municipality, the municipality of
  // incidence (as a number) and the taker's address.
  const std::string mun = Texto(no, "TOMMUNICIPIOCOD");
  s.CodigoMunicipio = mun;
  s.MunicipioIncidencia = Inteiro(no, "TOMMUNICIPIOCOD");
  NFSe.Tomador.Endereco.CodigoMunicipio = mun;
  using ST = TnfseSituacaoTributaria;
  // An empty flag keeps what the note already has. LerXmlRps differs: there an empty flag means no
  // withholding.
  v.IssRetido = apBandeira(Texto(no, "RETIDO"), "RETIDO", 'S', ST::stRetencao, 'N', ST::stNormal, v.IssRetido);
  v.BaseCalculo = Decimal(no, "BASECALC");
  v.ValorServicos = Decimal(no, "VALORTOTALSERVICOS");
  // In an issued note "IMPOSTO" is the ISS amount, while in an RPS the same tag goes to
  // valorOutrasRetencoes. The two readers must not share this line.
  v.ValorIss = Decimal(no, "IMPOSTO");
  v.ValorDeducoes = Decimal(no, "DEDUCAO");
  // One element, two fields: both hold the same withheld amount.
  v.valorOutrasRetencoes = v.ValorIssRetido = Decimal(no, "RETENCAO");
  v.ValorPis = Decimal(no, "PIS");
  v.ValorCofins = Decimal(no, "COFINS");
  v.ValorInss = Decimal(no, "INSS");
  v.ValorIr = Decimal(no, "IR");
  v.ValorCsll = Decimal(no, "CSLL");
  // PIS 6.50, COFINS 30.00, INSS 0, IR 15.00 and CSLL 10.00 give 61.50. The five amounts must be
  // read before this sum.
  v.RetencoesFederais = (apMoeda(v.ValorPis) + apMoeda(v.ValorCofins) + apMoeda(v.ValorInss) + apMoeda(v.ValorIr) +
                         apMoeda(v.ValorCsll))
                            .toDouble();
  // The sum starts from the amount already in the note, and the taxes that have no field of their
  // own here are added to it.
  Currency outras = apMoeda(v.OutrasRetencoes);
  for (const char* t : {"ICMS", "IOF", "CIDE", "OUTROSTRIBUTOS", "OUTRASRETENCOES", "IPI"}) outras += apMoeda(Decimal(no, t));
  v.OutrasRetencoes = outras.toDouble();
  v.Aliquota = Decimal(no, "ALIQUOTA");
  TDadosPrestador& p = NFSe.Prestador;
  p.RazaoSocial = p.NomeFantasia = Texto(no, "PRESTNOMERAZAO");
  p.IdentificacaoPrestador.CpfCnpj = Texto(no, "PRESTCPFCNPJ");
  p.IdentificacaoPrestador.InscricaoMunicipal = Texto(no, "PRESTINSCRICAOMUN");
  // The kind of street and its name come in two elements and are joined with a blank; the trim is
  // for the case where one is missing.
  p.Endereco.Endereco = core::trimControl(Texto(no, "PRESTPREFIXODESC") + " " + Texto(no, "PRESTLOGDESC"));
  p.Endereco.Numero = Texto(no, "PRESTNUMERO");
  p.Endereco.Bairro = Texto(no, "PRESTBAIRRODESC");
  p.Endereco.CodigoMunicipio = Texto(no, "PRESTMUNICIPIOCOD");
  p.Endereco.xMunicipio = Texto(no, "PRESTMUNICIPIODESC");
  p.Endereco.UF = Texto(no, "PRESTMUNICIPIOUF");
  p.Endereco.CEP = Texto(no, "PRESTCEP");
  TDadosTomador& t = NFSe.Tomador;
  t.RazaoSocial = Texto(no, "TOMNOMERAZAO");
  t.IdentificacaoTomador.CpfCnpj = Texto(no, "TOMCPFCNPJ");
  t.IdentificacaoTomador.InscricaoMunicipal = Texto(no, "TOMINSCRICAOMUN");
  t.Endereco.Endereco = core::trimControl(Texto(no, "TOMPREFIXODESC") + " " + Texto(no, "TOMLOGDESC"));
  t.Endereco.Numero = Texto(no, "TOMNUMERO");
  t.Endereco.Bairro = Texto(no, "TOMBAIRRODESC");
  t.Endereco.xMunicipio = Texto(no, "TOMMUNICIPIODESC");
  t.Endereco.UF = Texto(no, "TOMMUNICIPIOUF");
  t.Endereco.CEP = Texto(no, "TOMCEP");
  if (XmlElement g = Grupo(no, "SERVICOS")) {
    // A list longer than a note holds is refused, not kept item by item.
    const std::vector<XmlElement> itens = Repetidos(g, "SERVICO", kMaxItensServico);
    s.ItemServico.Clear();
    for (XmlElement x : itens) {
      TItemServicoCollectionItem& it = s.ItemServico.New();
      it.CodServ = Texto(x, "CODIGO");
      it.Descricao = TrocarQuebra(Texto(x, "DESCRICAO"));
      it.Quantidade = Decimal(x, "QUANTIDADE");
      it.ValorUnitario = Decimal(x, "VALOR");
      it.DescontoIncondicionado = Decimal(x, "DESCONTO");
      // Unit price times quantity, with the item's discount left out: 12.50 times 4 gives 50.00
      // whatever the discount is.
      it.ValorTotal = apMoeda(it.ValorUnitario).times(it.Quantidade).toDouble();
      it.Tributavel = TnfseSimNao::snSim;
    }
  }
  const Currency servicos = apMoeda(v.ValorServicos);
  const Currency descontos = apMoeda(v.DescontoCondicionado) + apMoeda(v.DescontoIncondicionado);
  // Services of 1000.00 with deductions of 50.00, no discounts and 30.00 of withheld ISS give a
  // net value of 920.00. The total of the note takes off the discounts alone and stays at 1000.00.
  v.ValorLiquidoNfse = (servicos - (apMoeda(v.ValorDeducoes) + descontos + apMoeda(v.ValorIssRetido))).toDouble();
  v.ValorTotalNotaFiscal = (servicos - descontos).toDouble();
  return true;
}

void TNFSeR_AssessorPublico::LerCancelamento(XmlElement no) {
  std::string data = Texto(no, "DATACANCEL");
  const std::string hora = Texto(no, "HORACANCEL");
  // The hour is joined only to a date that has digits; an hour alone is ignored and the
  // cancellation stays without a date.
  if (apTemDigito(data) && apTemDigito(hora)) data += " " + hora;
  if (apTemDigito(data)) NFSe.NfseCancelamento.DataHora = DataDiaMesAno(data, "DATACANCEL");
  NFSe.MotivoCancelamento = Texto(no, "MOTIVOCANCEL");
  NFSe.JustificativaCancelamento = Texto(no, "JUSTCANCEL");
  // A date, a reason or a justification is enough to mark the note as cancelled. When all three
  // are missing SituacaoNfse is not touched, so the status from elsewhere stands.
  NFSe.NfseCancelamento.Sucesso = NFSe.NfseCancelamento.DataHora.dayNumber() != 0 ||
                                  !core::trimControl(NFSe.MotivoCancelamento).empty() ||
                                  !core::trimControl(NFSe.JustificativaCancelamento).empty();
  if (NFSe.NfseCancelamento.Sucesso) NFSe.SituacaoNfse = TStatusNFSe::snCancelado;
}

bool TNFSeR_AssessorPublico::LerXmlRps(XmlElement no) {
  TDadosServico& s = NFSe.Servico;
  TValores& v = s.Valores;
  NFSe.NumeroLote = Texto(no, "LOTE");
  NFSe.IdentificacaoRps.Numero = Texto(no, "SEQUENCIA");
  NFSe.DataEmissao = DataDiaMesAno(core::trimControl(Texto(no, "DATAEMISSAO") + " " + Texto(no, "HORAEMISSAO")), "DATAEMISSAO");
  using LP = TLocalPrestacao;
  // An empty "LOCAL" is read as outside the municipality. The writer adds "UFFORA" and
  // "MUNICIPIOFORA" only after an "F".
  s.LocalPrestacao = apBandeira(Texto(no, "LOCAL"), "LOCAL", 'D', LP::lpMunicipio, 'F', LP::lpForaMunicipio,
                                LP::lpForaMunicipio);
  s.UFPrestacao = Texto(no, "UFFORA");
  s.MunicipioIncidencia = Inteiro(no, "MUNICIPIOFORA");
  NFSe.Situacao = Inteiro(no, "SITUACAO");
  s.CodigoCnae = Texto(no, "ATIVIDADE");
  s.Discriminacao = TrocarQuebra(Texto(no, "OBSERVACAO"));
  using ST = TnfseSituacaoTributaria;
  // An empty flag means no withholding, whatever the note held before.
  v.IssRetido = apBandeira(Texto(no, "RETIDO"), "RETIDO", 'S', ST::stRetencao, 'N', ST::stNormal, ST::stNormal);
  v.Aliquota = Decimal(no, "ALIQUOTAAPLICADA");
  v.ValorDeducoes = Decimal(no, "DEDUCAO");
  // The counterpart of the writer's pairing: "IMPOSTO" is valorOutrasRetencoes and "RETENCAO" the
  // withheld ISS.
  v.valorOutrasRetencoes = Decimal(no, "IMPOSTO");
  v.ValorIssRetido = Decimal(no, "RETENCAO");
  v.ValorPis = Decimal(no, "PIS");
  v.ValorCofins = Decimal(no, "COFINS");
  v.ValorInss = Decimal(no, "INSS");
  v.ValorIr = Decimal(no, "IR");
  v.ValorCsll = Decimal(no, "CSLL");
  TDadosTomador& t = NFSe.Tomador;
  t.IdentificacaoTomador.CpfCnpj = Texto(no, "CPFCNPJ");
  t.IdentificacaoTomador.InscricaoEstadual = Texto(no, "RGIE");
  t.RazaoSocial = Texto(no, "NOMERAZAO");
  t.NomeFantasia = Texto(no, "NOMEFANTASIA");
  t.Endereco.CodigoMunicipio = Texto(no, "MUNICIPIO");
  t.Endereco.Bairro = Texto(no, "BAIRRO");
  t.Endereco.CEP = Texto(no, "CEP");
  t.Endereco.TipoLogradouro = Texto(no, "PREFIXO");
  t.Endereco.Endereco = Texto(no, "LOGRADOURO");
  t.Endereco.Complemento = Texto(no, "COMPLEMENTO");
  t.Endereco.Numero = Texto(no, "NUMERO");
  t.Contato.Email = Texto(no, "EMAIL");
  NFSe.Vencimento = DataDiaMesAno(no, "DATAVENCIMENTO");
  if (XmlElement g = Grupo(no, "SERVICOS")) {
    // A list longer than a note holds is refused, not kept item by item.
    const std::vector<XmlElement> itens = Repetidos(g, "SERVICO", kMaxItensServico);
    s.ItemServico.Clear();
    for (XmlElement x : itens) {
      TItemServicoCollectionItem& it = s.ItemServico.New();
      it.Descricao = TrocarQuebra(Texto(x, "DESCRICAO"));
      it.ValorUnitario = Decimal(x, "VALORUNIT");
      it.Quantidade = Decimal(x, "QUANTIDADE");
      // Computed, since the RPS document carries no total per item; the discount is not taken off.
      it.ValorTotal = apMoeda(it.ValorUnitario).times(it.Quantidade).toDouble();
      it.DescontoIncondicionado = Decimal(x, "DESCONTO");
    }
  }
  return true;
}

// ---------------- INI interchange ----------------

namespace {
// "dd/mm/yyyy[ hh:nn:ss]" or the ISO forms; any other text raises naming the key.
core::DateTime apDataIni(const std::string& texto, const std::string& nome) {
  const std::string t = core::trimControl(texto);
  if (t.empty()) return {};
  // A slash in third place means the day comes first, as in "05/03/2024". Otherwise the length
  // decides: "2024-03-05" has ten characters and is a plain date, "2024-03-05T10:20:00" is longer
  // and is read with its time.
  if (t.size() > 2 && t[2] == '/') return TNFSeR_AssessorPublico::DataDiaMesAno(t, nome);
  return t.size() > 10 ? leitura::DataHora(t, nome) : leitura::Data(t, nome);
}

}  // namespace

bool TNFSeR_AssessorPublico::LerIni() {
  // A rough test made before parsing: a text without a section bracket and an equals sign cannot
  // be an INI.
  if (Arquivo.find('[') == std::string::npos || Arquivo.find('=') == std::string::npos)
    throw EZAZiDFeException("String INI informada não é válida.");
  quebraLinha_ = provider_.ConfigGeral().QuebradeLinha;
  // A key given twice in a section refuses the text, naming its line.
  const TIniFile ini = TIniFile::fromText(core::isValidUtf8(Arquivo) ? Arquivo : core::cp1252ToUtf8(Arquivo), true, true);
  auto txt = [&](const char* sec, const char* chave, const char* def = "") { return ini.ReadString(sec, chave, def); };
  auto dec = [&](const char* sec, const char* chave) {
    // The name handed over, such as "[Valores] Aliquota", is what points a failed read at its key.
    return leitura::Decimal(txt(sec, chave), "[" + std::string(sec) + "] " + chave);
  };
  // Only the exact text "NFSE" selects an issued note; any other value, or no key at all, makes it
  // an RPS. The flag then decides which sections and keys are read further down.
  const bool nfse = txt("IdentificacaoNFSe", "TipoXML") == "NFSE";
  tpXML = nfse ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
  NFSe.tpXML = tpXML;
  bool ok = true;
  // A code outside its table is refused naming its section and key, never taken as the
  // table's first value.
  auto conferir = [&ok](const std::string& texto, const char* sec, const char* chave) {
    // The flag ok is shared by all conversions, so this has to be called straight after each of
    // them, before the next one can overwrite the result.
    if (!ok) interchange::ini::unreadableCode(texto, "[" + std::string(sec) + "] " + chave);
  };
  TDadosServico& s = NFSe.Servico;
  TValores& v = s.Valores;
  if (nfse && ini.HasSection("NFSeCancelamento")) {
    NFSe.NfseCancelamento.DataHora = apDataIni(txt("NFSeCancelamento", "DataHora"), "[NFSeCancelamento] DataHora");
    NFSe.MotivoCancelamento = txt("NFSeCancelamento", "MotivoCancelamento");
    NFSe.JustificativaCancelamento = txt("NFSeCancelamento", "JustificativaCancelamento");
    // The same rule as LerCancelamento: any one of the three values marks the note as cancelled.
    NFSe.NfseCancelamento.Sucesso = NFSe.NfseCancelamento.DataHora.dayNumber() != 0 ||
                                    !core::trimControl(NFSe.MotivoCancelamento).empty() ||
                                    !core::trimControl(NFSe.JustificativaCancelamento).empty();
    if (NFSe.NfseCancelamento.Sucesso) NFSe.SituacaoNfse = TStatusNFSe::snCancelado;
  }
  if (ini.HasSection("IdentificacaoNFSe")) {
    NFSe.NumeroLote = txt("IdentificacaoNFSe", "NumeroLote");
    if (nfse) {
      NFSe.Link = txt("IdentificacaoNFSe", "Link");
      NFSe.Numero = NFSe.InfID.ID = txt("IdentificacaoNFSe", "Numero");
      const std::string status = txt("IdentificacaoNFSe", "StatusNFSe");
      if (!status.empty()) {
        // A status given here is read after the cancellation section and replaces the snCancelado
        // set above. With an empty key the cancellation's status stays.
        NFSe.SituacaoNfse = StrToStatusNFSe(ok, status);
        conferir(status, "IdentificacaoNFSe", "StatusNFSe");
      }
      NFSe.CodigoVerificacao = txt("IdentificacaoNFSe", "CodigoVerificacao");
    }
  }
  if (ini.HasSection("IdentificacaoRps")) {
    NFSe.IdentificacaoRps.Numero = txt("IdentificacaoRps", "Numero", "0");
    // Each date is touched only when its key is filled, so an absent key keeps the date the note
    // already has.
    if (!txt("IdentificacaoRps", "DataEmissao").empty()) NFSe.DataEmissao = apDataIni(txt("IdentificacaoRps", "DataEmissao"), "[IdentificacaoRps] DataEmissao");
    NFSe.Situacao = interchange::ini::integerAt(ini, "IdentificacaoRps", "Situacao", 0);
    if (!txt("IdentificacaoRps", "Vencimento").empty()) NFSe.Vencimento = apDataIni(txt("IdentificacaoRps", "Vencimento"), "[IdentificacaoRps] Vencimento");
    if (nfse) {
      NFSe.OutrasInformacoes = TrocarQuebra(txt("IdentificacaoRps", "OutrasInformacoes"));
      if (!txt("IdentificacaoRps", "Competencia").empty())
        NFSe.Competencia = apDataIni(txt("IdentificacaoRps", "Competencia"), "[IdentificacaoRps] Competencia");
    }
  }
  // The issuer is read for an issued note only; for an RPS the section is passed over even if
  // present.
  if (nfse && ini.HasSection("DadosPrestador")) {
    TDadosPrestador& p = NFSe.Prestador;
    // An absent key counts as "1", which still goes through the provider's own table of yes and
    // no.
    const std::string optante = txt("DadosPrestador", "OptanteSN", "1");
    NFSe.OptanteSimplesNacional = provider_.StrToSimNao(ok, optante);
    conferir(optante, "DadosPrestador", "OptanteSN");
    p.RazaoSocial = txt("DadosPrestador", "RazaoSocial");
    p.NomeFantasia = txt("DadosPrestador", "NomeFantasia");
    p.IdentificacaoPrestador.CpfCnpj = txt("DadosPrestador", "CNPJ");
    p.IdentificacaoPrestador.InscricaoMunicipal = txt("DadosPrestador", "InscricaoMunicipal");
    p.Endereco.Endereco = txt("DadosPrestador", "Logradouro");
    p.Endereco.Numero = txt("DadosPrestador", "Numero");
    p.Endereco.Bairro = txt("DadosPrestador", "Bairro");
    p.Endereco.CodigoMunicipio = txt("DadosPrestador", "CodigoMunicipio");
    p.Endereco.xMunicipio = txt("DadosPrestador", "xMunicipio");
    p.Endereco.UF = txt("DadosPrestador", "UF");
    p.Endereco.CEP = txt("DadosPrestador", "CEP");
  }
  if (ini.HasSection("Tomador")) {
    TDadosTomador& t = NFSe.Tomador;
    t.IdentificacaoTomador.CpfCnpj = txt("Tomador", "CNPJCPF");
    t.IdentificacaoTomador.InscricaoEstadual = txt("Tomador", "InscricaoEstadual");
    t.RazaoSocial = txt("Tomador", "RazaoSocial");
    t.NomeFantasia = txt("Tomador", "NomeFantasia");
    t.Endereco.CodigoMunicipio = txt("Tomador", "CodigoMunicipio");
    t.Endereco.Bairro = txt("Tomador", "Bairro");
    t.Endereco.CEP = txt("Tomador", "CEP");
    t.Endereco.TipoLogradouro = txt("Tomador", "TipoLogradouro");
    t.Endereco.Endereco = txt("Tomador", "Logradouro");
    t.Endereco.Complemento = txt("Tomador", "Complemento");
    t.Endereco.Numero = txt("Tomador", "Numero");
    t.Contato.Email = txt("Tomador", "Email");
    // LerXmlRps reads none of these three taker values either; they belong to the issued note.
    if (nfse) {
      t.IdentificacaoTomador.InscricaoMunicipal = txt("Tomador", "InscricaoMunicipal");
      t.Endereco.xMunicipio = txt("Tomador", "xMunicipio");
      t.Endereco.UF = txt("Tomador", "UF");
    }
  }
  if (ini.HasSection("Servico")) {
    s.CodigoMunicipio = txt("Servico", "CodigoMunicipio");
    s.MunicipioIncidencia = interchange::ini::integerAt(ini, "Servico", "MunicipioIncidencia", 0);
    // An absent key counts as "1". The code is checked right after its conversion, like the
    // others.
    const std::string local = txt("Servico", "LocalPrestacao", "1");
    s.LocalPrestacao = StrToLocalPrestacao(ok, local);
    conferir(local, "Servico", "LocalPrestacao");
    s.UFPrestacao = txt("Servico", "UFPrestacao");
    s.CodigoCnae = txt("Servico", "CodigoCnae");
    s.Discriminacao = TrocarQuebra(txt("Servico", "Discriminacao"));
    if (nfse) {
      s.ItemListaServico = txt("Servico", "ItemListaServico");
      s.xItemListaServico = txt("Servico", "xItemListaServico");
    }
  }
  if (ini.HasSection("Valores")) {
    // An absent "ISSRetido" is no withholding.
    const std::string retido = txt("Valores", "ISSRetido", "2");
    v.IssRetido = provider_.StrToSituacaoTributaria(ok, retido);
    conferir(retido, "Valores", "ISSRetido");
    v.Aliquota = dec("Valores", "Aliquota");
    v.ValorDeducoes = dec("Valores", "ValorDeducoes");
    v.valorOutrasRetencoes = dec("Valores", "valorOutrasRetencoes");
    v.ValorIssRetido = dec("Valores", "ValorIssRetido");
    v.ValorPis = dec("Valores", "ValorPis");
    v.ValorCofins = dec("Valores", "ValorCofins");
    v.ValorInss = dec("Valores", "ValorInss");
    v.ValorIr = dec("Valores", "ValorIr");
    v.ValorCsll = dec("Valores", "ValorCsll");
    // Only an issued note takes these amounts. They feed the total and the net value computed at
    // the end of the method.
    if (nfse) {
      v.BaseCalculo = dec("Valores", "BaseCalculo");
      v.ValorServicos = dec("Valores", "ValorServicos");
      v.ValorIss = dec("Valores", "ValorIss");
      v.OutrasRetencoes = dec("Valores", "OutrasRetencoes");
      v.RetencoesFederais = (apMoeda(v.ValorPis) + apMoeda(v.ValorCofins) + apMoeda(v.ValorInss) + apMoeda(v.ValorIr) +
                             apMoeda(v.ValorCsll))
                                .toDouble();
    }
  }
  for (int i = 1;; ++i) {
    char sec[16];
    std::snprintf(sec, sizeof sec, "Itens%03d", i);
    // The numbering must have no gap: with Itens001, Itens002 and Itens004 the loop stops at the
    // missing 003 and the fourth section is not read.
    if (!ini.HasSection(sec)) break;
    // A section without a description gets "FIM" as its default and ends the list, just as one
    // that says "FIM" outright.
    const std::string descricao = txt(sec, "Descricao", "FIM");
    if (descricao == "FIM") break;
    // The sections are numbered with three digits: one past them is refused, not dropped.
    if (i > 999) throw EZAZiDFeException("A seção Itens se repete mais de 999 vezes; o leiaute admite até 999.");
    TItemServicoCollectionItem& it = s.ItemServico.New();
    it.Descricao = TrocarQuebra(descricao);
    it.ValorUnitario = dec(sec, "ValorUnitario");
    it.Quantidade = dec(sec, "Quantidade");
    it.DescontoIncondicionado = dec(sec, "DescontoIncondicionado");
    // The service code, the total and the taxable mark are filled for an issued note only.
    if (nfse) {
      it.CodServ = txt(sec, "CodServico");
      it.ValorTotal = apMoeda(it.ValorUnitario).times(it.Quantidade).toDouble();
      it.Tributavel = TnfseSimNao::snSim;
    }
  }
  if (nfse) {
    // The withheld ISS follows the flag, not the key read above: with withholding it becomes the
    // whole ISS, without it 0, and in any other case the value read stays. This has to be settled
    // before the net value uses it.
    if (v.IssRetido == TnfseSituacaoTributaria::stRetencao) v.ValorIssRetido = v.ValorIss;
    else if (v.IssRetido == TnfseSituacaoTributaria::stNormal) v.ValorIssRetido = 0;
    const Currency servicos = apMoeda(v.ValorServicos);
    const Currency descontos = apMoeda(v.DescontoCondicionado) + apMoeda(v.DescontoIncondicionado);
    v.ValorTotalNotaFiscal = (servicos - descontos).toDouble();
    // With services of 1000.00, ISS of 50.00 withheld and no deductions or discounts, the net
    // value is 950.00 and the total 1000.00. It is the same formula as in LerXmlNfse, and the two
    // should change together.
    v.ValorLiquidoNfse = (servicos - (descontos + apMoeda(v.ValorDeducoes) + apMoeda(v.ValorIssRetido))).toDouble();
  }
  return true;
}

}  // namespace orvane::dfe::nfse
