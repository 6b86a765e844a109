/*
 * Fills the NFSe model from the provider's XML or from an INI text. LerXml looks at the root's
 * name and hands over to LerXmlNfse for a returned note or to LerXmlRps for an RPS; both end in
 * LerReg30 for the federal taxes, and the service items are then taken from the description.
 * LerIni does the same work section by section, and its order matters, because later sections
 * replace or use values set by earlier ones. Both entry points load quebraLinha_ before any text
 * passes through TrocarQuebra. Content that cannot be accepted is reported by exception, not by
 * the return value.
 */
#include "dfe/nfse/providers/conam/ler_xml.h"

#include <cstdio>
#include <iterator>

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
// Sums and differences of money in this reader are made on Currency values obtained here, and go
// back to double only when stored.
Currency conamMoeda(double v) { return dinheiro(v); }

// "dd/mm/yyyy[ hh:nn:ss]" or the ISO forms; any other text raises naming the key.
core::DateTime conamDataIni(const std::string& texto, const std::string& nome) {
  // The slash at the third position marks the day-first form. The rest is told apart by length:
  // "yyyy-mm-dd" has ten characters and is read as a date, anything longer as date and time. Empty
  // text gives an empty date without an error.
  const std::string t = core::trimControl(texto);
  if (t.empty()) return {};
  if (t.size() > 2 && t[2] == '/') return TNFSeRClass::DataDiaMesAno(t, nome);
  return t.size() > 10 ? leitura::DataHora(t, nome) : leitura::Data(t, nome);
}

}  // namespace

// Turns the configured line break mark into CR LF: with the mark "|", "a|b" becomes two lines.
// With no mark configured the text is returned as it is, since there is nothing to search for.
std::string TNFSeR_Conam::TrocarQuebra(const std::string& s) const {
  return quebraLinha_.empty() ? s : core::replaceAll(s, quebraLinha_, "\r\n");
}

bool TNFSeR_Conam::LerXml() {
  // Must precede the two readers below, which use it through TrocarQuebra when they take the
  // description.
  quebraLinha_ = provider_.ConfigGeral().QuebradeLinha;
  if (core::trimControl(Arquivo).empty()) throw EZAZiDFeException("Arquivo xml não carregado.");
  CarregarIniParamsTab();
  platform::dfe::XmlDocument d = CarregarDocumento();
  if (!d.root()) throw EZAZiDFeException("Arquivo xml vazio.");
  // The returned NFS-e comes inside "Reg20"; the writer's RPS is the "Reg20Item" itself.
  const bool nfse = d.root().name() == "Reg20";
  // Kept both in the reader and in the model, so that either one tells which kind of document was
  // read.
  tpXML = nfse ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
  NFSe.tpXML = tpXML;
  const bool r = nfse ? LerXmlNfse(d.root()) : LerXmlRps(d.root());
  // Runs last because it works on the description that one of the two readers has just stored.
  LerItensDaDiscriminacao(NFSe.Servico.Discriminacao);
  return r;
}

// Reads the note from Reg20Item, or from CompNfse when that is absent. Having neither is no error:
// the method returns true with the situation set to normal and the other fields untouched.
bool TNFSeR_Conam::LerXmlNfse(XmlElement raiz) {
  NFSe.SituacaoNfse = TStatusNFSe::snNormal;
  // One note per text: the batch answer hands its notes over one by one, and a text of
  // two would be read as the first.
  XmlElement n = Grupo(raiz, "Reg20Item");
  if (!n) n = Grupo(raiz, "CompNfse");
  if (!n) return true;
  TValores& v = NFSe.Servico.Valores;
  NFSe.Numero = Texto(n, "NumNf");
  NFSe.SeriePrestacao = Texto(n, "SerNf");
  // Only the code "2" marks the note as cancelled; with anything else, a missing tag included, the
  // normal situation set above stands.
  if (Texto(n, "SitNf") == "2") NFSe.SituacaoNfse = TStatusNFSe::snCancelado;
  NFSe.MotivoCancelamento = Texto(n, "MotivoCncNf");
  // DtEmi comes first and DtEmiNf serves when it is empty. The tag actually used is passed along
  // for the error text, and the same date fills both the issue date and the Competencia.
  std::string emissao = Texto(n, "DtEmi");
  if (emissao.empty()) emissao = Texto(n, "DtEmiNf");
  if (!emissao.empty()) NFSe.DataEmissao = NFSe.Competencia = DataDiaMesAno(emissao, Texto(n, "DtEmi").empty() ? "DtEmiNf" : "DtEmi");
  NFSe.DataEmissaoRps = DataDiaMesAno(n, "DtEmiRps");
  // The generation time is the one date this service may leave unreadable: it then stays
  // empty, never made up.
  try {
    NFSe.dhRecebimento = DataDiaMesAno(n, "DtHrGerNf");
  } catch (const std::exception&) {
    NFSe.dhRecebimento = {};
  }
  NFSe.IdentificacaoRps.Numero = Texto(n, "NumRps");
  NFSe.IdentificacaoRps.Serie = Texto(n, "SerRps");
  // The same rule as in the writer, so number 12 with series "001" is again "12001".
  NFSe.InfID.ID = digitsOf(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie;
  NFSe.CodigoVerificacao = Texto(n, "CodVernf");
  NFSe.OptanteSimplesNacional = Texto(n, "TipoTribPre") == "SN" ? TnfseSimNao::snSim : TnfseSimNao::snNao;
  // "/  /" is a date mask with no digits in it. It counts as no date; handing it to DataDiaMesAno
  // would mean parsing a day that is not there.
  if (const std::string adesao = Texto(n, "DtAdeSN"); !adesao.empty() && adesao != "/  /")
    NFSe.DataOptanteSimplesNacional = DataDiaMesAno(adesao, "DtAdeSN");
  TDadosPrestador& p = NFSe.Prestador;
  p.RazaoSocial = Texto(n, "RazSocPre");
  p.IdentificacaoPrestador.CpfCnpj = Texto(n, "CpfCnpjPre");
  p.IdentificacaoPrestador.InscricaoEstadual = Texto(n, "IEPr");
  // The municipal registration of the provider arrives under this tag.
  p.IdentificacaoPrestador.InscricaoMunicipal = Texto(n, "CodCadBic");
  p.Endereco.Endereco = Texto(n, "LogPre");
  p.Endereco.Numero = Texto(n, "NumEndPre");
  p.Endereco.Bairro = Texto(n, "BairroPre");
  p.Endereco.Complemento = Texto(n, "ComplEndPre");
  p.Endereco.xMunicipio = Texto(n, "MunPre");
  p.Endereco.CEP = Texto(n, "CepPre");
  p.Endereco.UF = Texto(n, "SiglaUFPre");
  NFSe.Servico.Discriminacao = TrocarQuebra(Texto(n, "DiscrSrv"));
  NFSe.Servico.ItemListaServico = Texto(n, "CodSrv");
  // The text of the service is looked up from the code just read, so the code has to be stored
  // first.
  NFSe.Servico.xItemListaServico = ObterDescricaoServico(NFSe.Servico.ItemListaServico);
  // Read ahead of the other amounts because both the net value and the IssRetido choice below
  // depend on it.
  v.ValorIssRetido = Decimal(n, "VlIssRet");
  // "VlNFS" is the note's whole value, as the RPS sends it: it stays the service
  // value, and what was withheld comes off it in the net value only.
  TValoresNfse& x = NFSe.ValoresNfse;
  const Currency total = conamMoeda(Decimal(n, "VlNFS"));
  // With VlNFS 1000,00 and VlIssRet 50,00 the net value is 950.00 and ValorServicos stays 1000.00.
  // A withheld value of zero or less takes nothing off.
  Currency liquido = total;
  if (v.ValorIssRetido > 0) liquido -= conamMoeda(v.ValorIssRetido);
  x.ValorLiquidoNfse = v.ValorLiquidoNfse = liquido.toDouble();
  x.BaseCalculo = Decimal(n, "VlBasCalc");
  x.Aliquota = Decimal(n, "AlqIss");
  x.ValorIss = Decimal(n, "VlIss");
  v.ValorServicos = total.toDouble();
  v.BaseCalculo = x.BaseCalculo;
  v.Aliquota = x.Aliquota;
  v.ValorDeducoes = Decimal(n, "VlDed");
  v.JustificativaDeducao = Texto(n, "DiscrDed");
  // The withheld amount alone tells the situation. When ISS was withheld, the service's ValorIss
  // becomes zero, while ValoresNfse keeps the VlIss that the document states.
  if (v.ValorIssRetido <= 0) {
    v.IssRetido = TnfseSituacaoTributaria::stNormal;
    v.ValorIss = x.ValorIss;
  } else {
    v.IssRetido = TnfseSituacaoTributaria::stRetencao;
    v.ValorIss = 0;
  }
  TDadosTomador& t = NFSe.Tomador;
  t.RazaoSocial = Texto(n, "RazSocTom");
  t.IdentificacaoTomador.CpfCnpj = Texto(n, "CpfCnpjTom");
  t.Endereco.Endereco = Texto(n, "LogTom");
  t.Endereco.Numero = Texto(n, "NumEndTom");
  t.Endereco.Complemento = Texto(n, "ComplEndTom");
  t.Endereco.Bairro = Texto(n, "BairroTom");
  t.Endereco.xMunicipio = Texto(n, "MunTom");
  t.Endereco.UF = Texto(n, "SiglaUFTom");
  t.Endereco.CEP = Texto(n, "CepTom");
  // Only the discounts are taken off here. Withheld ISS does not lower this total, unlike the net
  // value above.
  v.ValorTotalNotaFiscal =
      (conamMoeda(v.ValorServicos) - conamMoeda(v.DescontoCondicionado) - conamMoeda(v.DescontoIncondicionado)).toDouble();
  // Takes the note's own node, as Reg30 is looked for inside the item and not under the root.
  LerReg30(n);
  LerCampoLink();
  return true;
}

// Reads back what the writer produces. The root may be the Reg20Item itself or hold one; if there
// is none, the model is left alone and true is returned.
bool TNFSeR_Conam::LerXmlRps(XmlElement raiz) {
  XmlElement n = raiz.name() == "Reg20Item" ? raiz : Grupo(raiz, "Reg20Item");
  if (!n) return true;
  TValores& v = NFSe.Servico.Valores;
  // Any type other than "RPS", the writer's "RPC" included, is read as trNone.
  NFSe.IdentificacaoRps.Tipo = Texto(n, "TipoNFS") == "RPS" ? TTipoRPS::trRPS : TTipoRPS::trNone;
  NFSe.IdentificacaoRps.Numero = Texto(n, "NumRps");
  NFSe.IdentificacaoRps.Serie = Texto(n, "SerRps");
  // Without the tag the date already in the model is kept.
  if (n.child("DtEmi")) NFSe.DataEmissaoRps = DataDiaMesAno(n, "DtEmi");
  NFSe.Servico.ItemListaServico = Texto(n, "CodSrv");
  NFSe.Servico.Discriminacao = TrocarQuebra(Texto(n, "DiscrSrv"));
  // Only the exact "NAO" means not withheld; an empty or missing tag reads as withheld. The writer
  // sends "NAO" for two situations, and both come back as stNormal.
  v.IssRetido = Texto(n, "RetFonte") == "NAO" ? TnfseSituacaoTributaria::stNormal : TnfseSituacaoTributaria::stRetencao;
  v.ValorServicos = Decimal(n, "VlNFS");
  v.ValorDeducoes = Decimal(n, "VlDed");
  v.BaseCalculo = Decimal(n, "VlBasCalc");
  v.Aliquota = Decimal(n, "AlqIss");
  v.ValorIss = Decimal(n, "VlIss");
  v.ValorIssRetido = Decimal(n, "VlIssRet");
  v.JustificativaDeducao = Texto(n, "DiscrDed");
  TDadosTomador& t = NFSe.Tomador;
  t.RazaoSocial = Texto(n, "RazSocTom");
  t.IdentificacaoTomador.CpfCnpj = Texto(n, "CpfCnpTom");
  t.IdentificacaoTomador.InscricaoMunicipal = Texto(n, "InscricaoMunicipal");
  t.Endereco.TipoLogradouro = Texto(n, "TipoLogtom");
  t.Endereco.Endereco = Texto(n, "LogTom");
  t.Endereco.Numero = Texto(n, "NumEndTom");
  t.Endereco.Complemento = Texto(n, "ComplEndTom");
  t.Endereco.Bairro = Texto(n, "BairroTom");
  t.Endereco.xMunicipio = Texto(n, "MunTom");
  t.Endereco.UF = Texto(n, "SiglaUFTom");
  t.Endereco.CEP = Texto(n, "CepTom");
  t.Contato.Telefone = Texto(n, "Telefone");
  t.Contato.Email = Texto(n, "Email1");
  // The place of service is the service's address (the writer takes it from there); an
  // RPS without the group, or with the taker's street, is served at the taker's.
  TEndereco& l = NFSe.Servico.Endereco;
  // The presence of the street tag, not its content, decides whether the group was sent. Without
  // it the service's address in the model stays as it was.
  const bool comLocal = static_cast<bool>(n.child("LogLocPre"));
  if (comLocal) {
    l.TipoLogradouro = Texto(n, "TipoLogLocPre");
    l.Endereco = Texto(n, "LogLocPre");
    l.Numero = Texto(n, "NumEndLocPre");
    l.Complemento = Texto(n, "ComplEndLocPre");
    l.Bairro = Texto(n, "BairroLocPre");
    l.xMunicipio = Texto(n, "MunLocPre");
    l.UF = Texto(n, "SiglaUFLocpre");
    l.CEP = Texto(n, "CepLocPre");
  }
  // The comparison is on the street text alone and needs the taker's address read above. "Rua A"
  // against a taker at "Rua B" gives llpPrestador, the value with which the writer sends the group
  // again; equal streets give llpTomador.
  NFSe.LogradouroLocalPrestacaoServico = comLocal && l.Endereco != t.Endereco.Endereco
                                             ? TLogradouroLocalPrestacaoServico::llpPrestador
                                             : TLogradouroLocalPrestacaoServico::llpTomador;
  // A blank tag adds no entry, so Email3 without Email2 becomes the first address of the list.
  for (const char* tag : {"Email2", "Email3"})
    if (!Texto(n, tag).empty()) NFSe.email.New().emailCC = Texto(n, tag);
  v.ValorTotalNotaFiscal =
      (conamMoeda(v.ValorServicos) - conamMoeda(v.DescontoCondicionado) - conamMoeda(v.DescontoIncondicionado)).toDouble();
  LerReg30(n);
  return true;
}

// Shared by both XML readers. Without a Reg30 group it returns at once and leaves rates, values
// and RetencoesFederais as they were.
void TNFSeR_Conam::LerReg30(XmlElement no) {
  XmlElement r = Grupo(no, "Reg30");
  if (!r) return;
  TValores& v = NFSe.Servico.Valores;
  struct Tributo {
    const char* sigla;
    double TValores::*aliquota;
    double TValores::*valor;
  };
  // Items are matched by sigla, so the order here has no bearing on the order in the document. The
  // position in this table is also the index into visto.
  static const Tributo k[] = {{"IR", &TValores::AliquotaIr, &TValores::ValorIr},
                              {"PIS", &TValores::AliquotaPis, &TValores::ValorPis},
                              {"COFINS", &TValores::AliquotaCofins, &TValores::ValorCofins},
                              {"CSLL", &TValores::AliquotaCsll, &TValores::ValorCsll},
                              {"INSS", &TValores::AliquotaInss, &TValores::ValorInss}};
  // Each tax once: a second item of the same tax refuses the note, rather than one of
  // the two values being read as the tax withheld.
  bool visto[std::size(k)] = {};
  for (XmlElement i : r.children("Reg30Item")) {
    const std::string sigla = Texto(i, "TributoSigla");
    // A sigla that is not in the table matches nothing, and its item is passed over without an
    // error.
    for (std::size_t j = 0; j < std::size(k); ++j)
      if (const Tributo& x = k[j]; sigla == x.sigla) {
        // Checked before anything is stored, so the first item's rate and value are not
        // overwritten by the repeated one.
        if (visto[j])
          throw EZAZiException("O grupo Reg30Item de Reg30 aparece mais de uma vez para o tributo " + sigla +
                               "; o leiaute o admite uma só vez.");
        visto[j] = true;
        v.*x.aliquota = Decimal(i, "TributoAliquota");
        v.*x.valor = Decimal(i, "TributoValor");
      }
    // Worked out again after each item, so the figure left by the last one covers all five taxes.
    // PIS 6.50 followed by COFINS 30.00 gives 6.50 and then 36.50.
    v.RetencoesFederais = (conamMoeda(v.ValorPis) + conamMoeda(v.ValorCofins) + conamMoeda(v.ValorInss) +
                           conamMoeda(v.ValorIr) + conamMoeda(v.ValorCsll))
                              .toDouble();
  }
}

// ---------------- INI interchange ----------------

bool TNFSeR_Conam::LerIni() {
  // A quick test that the text can be an INI at all: it needs a section's two brackets and at
  // least one equals sign.
  if (Arquivo.find('[') == std::string::npos || Arquivo.find(']') == std::string::npos ||
      Arquivo.find('=') == std::string::npos)
    throw EZAZiDFeException("String INI informada não é válida.");
  quebraLinha_ = provider_.ConfigGeral().QuebradeLinha;
  // A key given twice in a section refuses the text, naming its line.
  const TIniFile ini = TIniFile::fromText(core::isValidUtf8(Arquivo) ? Arquivo : core::cp1252ToUtf8(Arquivo), true, true);
  // Only the exact "NFSE" selects the note; a missing key or section makes the text an RPS. The
  // flag decides below which keys and sections are read.
  const bool nfse = ini.ReadString("IdentificacaoNFSe", "TipoXML", "") == "NFSE";
  tpXML = nfse ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
  NFSe.tpXML = tpXML;
  auto txt = [&](const char* s, const char* k, const char* def = "") { return ini.ReadString(s, k, def); };
  // The label "[section] key" goes along with the trimmed text so that a number that cannot be
  // read can be traced to its place.
  auto dec = [&](const char* s, const char* k) {
    return leitura::Decimal(core::trimControl(txt(s, k)), "[" + std::string(s) + "] " + k);
  };
  // A code the table does not hold is refused, naming the key; an empty one reads as
  // the table's default.
  auto codigo = [&](const char* s, const char* k, auto converter, const char* def = "") {
    // The converter reports through achou whether it knew the code. An unknown code raises only if
    // the text holds more than blanks; for an empty one the converter's own result is returned.
    const std::string t = txt(s, k, def);
    bool achou = true;
    auto v = converter(achou, t);
    if (!achou && !core::trimControl(t).empty())
      throw EZAZiDFeException("Conteúdo inválido para código em [" + std::string(s) + "] " + k + ": \"" + t + "\"");
    return v;
  };
  // Absent or empty: unchanged; not a date: refused, naming the key.
  auto data = [&](const char* s, const char* k, core::DateTime& destino) {
    // The result tells whether a date was given, which the RPS date below uses to fall back on the
    // issue date.
    const std::string v = core::trimControl(txt(s, k));
    if (v.empty()) return false;
    destino = conamDataIni(v, "[" + std::string(s) + "] " + k);
    return true;
  };
  TDadosServico& sv = NFSe.Servico;
  TValores& v = sv.Valores;

  // Applies to the RPS only; for a returned note the IBSCBS sections are not read here.
  if (!nfse) {
    // The reform's groups first, through the base reader on those sections alone, so
    // nothing else of the text is read by the base's rules.
    TIniFile ibs;
    // The numbered lists are copied one past the layout's count, so that the base reader
    // refuses a text that holds more instead of it losing the rest unseen.
    std::vector<std::string> secoes = {"IBSCBSDPS", "Destinatario", "Imovel", "gIBSCBS", "gTribRegular", "gDif"};
    // The numbering must have no gaps: with gRefNFSe01 and gRefNFSe03 but no gRefNFSe02, only the
    // first is copied.
    for (int n = 1; n <= 100; ++n) {
      char nome[20];
      std::snprintf(nome, sizeof nome, "gRefNFSe%02d", n);
      if (!ini.HasSection(nome)) break;
      secoes.emplace_back(nome);
    }
    // Works as the loop above with four digit numbers, going up to 1001.
    for (int n = 1; n <= 1001; ++n) {
      char nome[20];
      std::snprintf(nome, sizeof nome, "Documentos%04d", n);
      if (!ini.HasSection(nome)) break;
      secoes.emplace_back(nome);
    }
    for (const std::string& s : secoes)
      for (const std::string& k : ini.Keys(s)) ibs.WriteString(s, k, ini.ReadString(s, k, ""));
    // The other sections copied above have an effect only when this one is present.
    if (ibs.HasSection("IBSCBSDPS")) {
      // LerIniRps writes into the whole model, so the state before it is saved here. Its IBSCBS is
      // then copied out by value, the saved model is put back, and that one group is set into it.
      // A reference instead of the copy would be overwritten by the restore.
      TNFSe copia = NFSe;
      LerIniRps(ibs);
      const TIBSCBSDPS lido = NFSe.IBSCBS;
      NFSe = copia;
      NFSe.IBSCBS = lido;
    }
  }

  if (const char* s = "IdentificacaoNFSe"; ini.HasSection(s)) {
    NFSe.LogradouroLocalPrestacaoServico =
        StrToLogradouroLocalPrestacaoServico(txt(s, "LogradouLocalPrestacaoServico", "1"));
    if (nfse) {
      NFSe.Numero = txt(s, "Numero");
      NFSe.SeriePrestacao = txt(s, "SeriePrestacao");
      // An empty status leaves the situation already in the model.
      if (!txt(s, "StatusNFSe").empty()) NFSe.SituacaoNfse = codigo(s, "StatusNFSe", StrToStatusNFSe);
      NFSe.MotivoCancelamento = txt(s, "MotivoCancelamento");
      data(s, "DataEmissao", NFSe.DataEmissao);
      data(s, "Competencia", NFSe.Competencia);
      data(s, "dhRecebimento", NFSe.dhRecebimento);
      NFSe.CodigoVerificacao = txt(s, "CodigoVerificacao");
    }
  }
  if (const char* s = "IdentificacaoRps"; ini.HasSection(s)) {
    // A missing number or series reads as "0", not as empty.
    NFSe.IdentificacaoRps.Numero = txt(s, "Numero", "0");
    NFSe.IdentificacaoRps.Serie = txt(s, "Serie", "0");
    data(s, "DataEmissao", NFSe.DataEmissao);
    // Without a date of its own the RPS takes the issue date, which the line above, or
    // [IdentificacaoNFSe] before it, may have set.
    if (!data(s, "DataEmissaoRps", NFSe.DataEmissaoRps)) NFSe.DataEmissaoRps = NFSe.DataEmissao;
    // For an RPS the ID is not set here; GerarXml works it out when the document is written.
    if (nfse) NFSe.InfID.ID = digitsOf(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie;
  }
  if (const char* s = "Servico"; ini.HasSection(s)) {
    sv.ItemListaServico = txt(s, "ItemListaServico");
    sv.Discriminacao = TrocarQuebra(txt(s, "Discriminacao"));
    sv.CodigoCnae = txt(s, "CodigoCnae");
    sv.CodigoAnexoCnae = txt(s, "CodigoAnexoSN");
    // CodigoServicoNacional is the default for an absent CodigoCTN. The inner string lives until
    // the end of the whole expression, so its c_str() stays valid during the outer call.
    sv.CodigoServicoNacional = txt(s, "CodigoCTN", txt(s, "CodigoServicoNacional").c_str());
    sv.CodigoNBS = txt(s, "CodigoNBS");
    sv.InfAdicional = txt(s, "InfAdicional");
    sv.Endereco.Endereco = txt(s, "Logradouro");
    sv.Endereco.Numero = txt(s, "Numero");
    sv.Endereco.Bairro = txt(s, "Bairro");
    sv.Endereco.Complemento = txt(s, "Complemento");
    sv.Endereco.CEP = txt(s, "CEP");
    // A service without a country is taken to be in Brazil, with code 1058 and the name "BRASIL"
    // two lines below.
    sv.CodigoPais = interchange::ini::integerAt(ini, s, "CodigoPais", 1058);
    sv.Endereco.UF = txt(s, "UF");
    sv.xPais = txt(s, "xPais", "BRASIL");
    sv.CodigoMunicipio = txt(s, "CodigoMunicipio");
    sv.Endereco.xMunicipio = txt(s, "xMunicipio");
    const std::string cod = digitsOf(sv.CodigoMunicipio);
    // The city name is looked up only when the text gave none. Nine digits at most keep std::stoi
    // within a 32-bit int, as 999999999 fits and a ten digit code might overflow and throw. The
    // state found goes to a local and is dropped, so the UF of the section stands.
    if (sv.Endereco.xMunicipio.empty() && !cod.empty() && cod.size() <= 9) {
      std::string uf;
      ObterNomeMunicipio(std::stoi(cod), uf, sv.Endereco.xMunicipio);
    }
    if (nfse) sv.xItemListaServico = txt(s, "xItemListaServico");
  }
  if (const char* s = "Valores"; ini.HasSection(s)) {
    struct Campo {
      const char* chave;
      double TValores::*destino;
    };
    static const Campo campos[] = {
        {"ValorServicos", &TValores::ValorServicos}, {"ValorDeducoes", &TValores::ValorDeducoes},
        {"BaseCalculo", &TValores::BaseCalculo},     {"Aliquota", &TValores::Aliquota},
        {"ValorIss", &TValores::ValorIss},           {"ValorIssRetido", &TValores::ValorIssRetido},
        {"ValorPis", &TValores::ValorPis},           {"AliquotaPis", &TValores::AliquotaPis},
        {"ValorCofins", &TValores::ValorCofins},     {"AliquotaCofins", &TValores::AliquotaCofins},
        {"ValorCsll", &TValores::ValorCsll},         {"AliquotaCsll", &TValores::AliquotaCsll},
        {"ValorInss", &TValores::ValorInss},         {"AliquotaInss", &TValores::AliquotaInss},
        {"ValorIr", &TValores::ValorIr},             {"AliquotaIr", &TValores::AliquotaIr},
        {"DescontoIncondicionado", &TValores::DescontoIncondicionado}};
    // Every key in the table is assigned, so one that is absent from the section still goes
    // through dec and replaces the earlier value.
    for (const Campo& c : campos) v.*c.destino = dec(s, c.chave);
    v.JustificativaDeducao = txt(s, "JustificativaDeducao");
    if (nfse) {
      // The withheld value the file states is kept; the ISS due is then none.
      if (v.ValorIssRetido <= 0) {
        v.IssRetido = TnfseSituacaoTributaria::stNormal;
      } else {
        v.IssRetido = TnfseSituacaoTributaria::stRetencao;
        v.ValorIss = 0;
      }
    }
    // For a note this is provisional: [ValoresNFSe] may replace ValorServicos, and the total is
    // made again at the end.
    v.ValorTotalNotaFiscal =
        (conamMoeda(v.ValorServicos) - conamMoeda(v.DescontoCondicionado) - conamMoeda(v.DescontoIncondicionado))
            .toDouble();
  }
  if (const char* s = "Tomador"; ini.HasSection(s)) {
    TDadosTomador& t = NFSe.Tomador;
    t.IdentificacaoTomador.CpfCnpj = txt(s, "CNPJCPF");
    t.IdentificacaoTomador.InscricaoMunicipal = txt(s, "InscricaoMunicipal");
    t.IdentificacaoTomador.InscricaoEstadual = txt(s, "InscricaoEstadual");
    t.RazaoSocial = txt(s, "RazaoSocial");
    t.Endereco.TipoLogradouro = txt(s, "TipoLogradouro");
    t.Endereco.Endereco = txt(s, "Logradouro");
    t.Endereco.Numero = txt(s, "Numero");
    t.Endereco.Complemento = txt(s, "Complemento");
    t.Endereco.Bairro = txt(s, "Bairro");
    t.Endereco.CodigoMunicipio = txt(s, "CodigoMunicipio");
    t.Endereco.xMunicipio = txt(s, "xMunicipio");
    t.Endereco.UF = txt(s, "UF");
    // The default is 0 and not 1058, so a country that was not given stays unset; GerarReg40
    // treats both as not foreign.
    t.Endereco.CodigoPais = interchange::ini::integerAt(ini, s, "CodigoPais", 0);
    t.Endereco.CEP = txt(s, "CEP");
    t.Endereco.xPais = txt(s, "xPais");
    t.Contato.Telefone = txt(s, "Telefone");
    t.Contato.Email = txt(s, "Email");
  }
  if (const char* s = "Prestador"; ini.HasSection(s)) {
    // [Prestador] holds the provider; the note's number and state come from
    // [IdentificacaoNFSe] alone ("Numero" here is the street number).
    TDadosPrestador& p = NFSe.Prestador;
    p.Endereco.xMunicipio = txt(s, "xMunicipio");
    p.Endereco.UF = txt(s, "UF");
    p.Endereco.TipoLogradouro = txt(s, "TipoLogradouro");
    p.Endereco.Endereco = txt(s, "Logradouro");
    p.Endereco.Numero = txt(s, "Numero");
    p.Endereco.Complemento = txt(s, "Complemento");
    p.Endereco.Bairro = txt(s, "Bairro");
    p.Endereco.CEP = txt(s, "CEP");
    // The conversion belongs to the provider object, hence the lambda around it. A missing key is
    // converted as "1".
    NFSe.OptanteSimplesNacional = codigo(
        s, "OptanteSN", [this](bool& achou, std::string_view t) { return provider_.StrToSimNao(achou, t); }, "1");
    if (nfse) {
      p.RazaoSocial = txt(s, "RazaoSocial");
      p.IdentificacaoPrestador.CpfCnpj = txt(s, "CNPJ");
      p.IdentificacaoPrestador.InscricaoMunicipal = txt(s, "InscricaoMunicipal");
      p.IdentificacaoPrestador.InscricaoEstadual = txt(s, "InscricaoEstadual");
      data(s, "DataOptanteSimplesNacional", NFSe.DataOptanteSimplesNacional);
    }
  }
  // Reads Email1, Email2 and so on until the first one that is missing or blank. "FIM" is the
  // default for a missing key, and a section holding that very word ends the list too.
  for (int n = 1;; ++n) {
    char secao[16];
    std::snprintf(secao, sizeof secao, "Email%d", n);
    const std::string e = txt(secao, "emailCC", "FIM");
    if (core::trimControl(e).empty() || e == "FIM") break;
    // Placed after the end test, so 999 addresses pass and the exception comes only if a section
    // Email1000 really has content.
    if (n > 999) throw EZAZiDFeException("A seção Email se repete mais de 999 vezes; o leiaute admite até 999.");
    NFSe.email.New().emailCC = e;
  }
  // Must come after [Valores], since it uses the withheld ISS from there and replaces the service
  // value, base and rate. A stated 1000.00 with 50.00 withheld gives a net value of 950.00 and a
  // ValorServicos of 1000.00.
  if (const char* s = "ValoresNFSe"; nfse && ini.HasSection(s)) {
    // As in the document: the value the section gives is the note's whole value,
    // and what was withheld comes off it in the net value only.
    TValoresNfse& x = NFSe.ValoresNfse;
    const Currency total = conamMoeda(dec(s, "ValorLiquidoNfse"));
    Currency liquido = total;
    if (v.ValorIssRetido > 0) liquido -= conamMoeda(v.ValorIssRetido);
    x.ValorLiquidoNfse = liquido.toDouble();
    x.BaseCalculo = dec(s, "BaseCalculo");
    x.Aliquota = dec(s, "Aliquota");
    x.ValorIss = dec(s, "ValorIss");
    v.ValorServicos = total.toDouble();
    v.BaseCalculo = x.BaseCalculo;
    v.Aliquota = x.Aliquota;
  }
  // These are the figures behind the writer's Reg30 items: the CST and shared base for PIS and
  // COFINS, and the separate bases for INSS, IR and CSLL.
  if (const char* s = "tribFederal"; ini.HasSection(s)) {
    TtribFed& f = v.tribFed;
    f.CST = codigo(s, "CST", StrToCST);
    f.vBCPisCofins = dec(s, "vBCPisCofins");
    f.pAliqPis = dec(s, "pAliqPis");
    f.pAliqCofins = dec(s, "pAliqCofins");
    f.vPis = dec(s, "vPis");
    f.vCofins = dec(s, "vCofins");
    f.tpRetPisCofins = codigo(s, "tpRetPisCofins", StrTotpRetPisCofins);
    f.vRetCP = dec(s, "vRetCP");
    f.vRetIRRF = dec(s, "vRetIRRF");
    f.vRetCSLL = dec(s, "vRetCSLL");
    f.vBCPCP = dec(s, "vBCPCP");
    f.vBCPIRRF = dec(s, "vBCPIRRF");
    f.vBCCSLL = dec(s, "vBCCSLL");
  }
  // Closing step for a note, once all sections have been read, because the sums depend on values
  // from more than one of them.
  if (nfse) {
    v.RetencoesFederais = (conamMoeda(v.ValorPis) + conamMoeda(v.ValorCofins) + conamMoeda(v.ValorInss) +
                           conamMoeda(v.ValorIr) + conamMoeda(v.ValorCsll))
                              .toDouble();
    // In the normal situation nothing was withheld, so a negative amount from the text does not
    // stay in the model.
    if (v.IssRetido == TnfseSituacaoTributaria::stNormal) v.ValorIssRetido = 0;
    // Repeated here so that it rests on the ValorServicos that [ValoresNFSe] may have put in place
    // of the one from [Valores].
    v.ValorTotalNotaFiscal =
        (conamMoeda(v.ValorServicos) - conamMoeda(v.DescontoCondicionado) - conamMoeda(v.DescontoIncondicionado))
            .toDouble();
  }
  return true;
}

}  // namespace orvane::dfe::nfse
