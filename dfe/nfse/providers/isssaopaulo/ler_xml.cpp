/*
 * Fills NFSe from a São Paulo document, either a returned "NFe" or an "RPS". LerXml loads the
 * text, chooses the path by the root's name and, once the note is filled, takes the items out of
 * the service description. Both paths share the small readers of keys, documents and addresses,
 * and both call valoresDerivados for the totals. Order matters: the totals need the amounts and
 * the withheld ISS settled first, and the place of taxation of an "NFe" needs the addresses
 * already read.
 */
#include "dfe/nfse/providers/isssaopaulo/ler_xml.h"

#include "core/currency.h"
#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/model/dinheiro.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace {

std::string spTrocarTodos(std::string s, const std::string& de, const std::string& para) {
  return core::replaceAll(std::move(s), de, para);
}

// Drops the namespace prefix: "ns2:NFe" gives "NFe", and a name without a colon comes back whole.
std::string spLocal(const std::string& nome) {
  const std::size_t p = nome.find(':');
  return p == std::string::npos ? nome : nome.substr(p + 1);
}

// The complementary IBS/CBS values of a returned note and where they go.
struct SpComplementar {
  const char* tag;
  // Returns a reference into the note, so the reading loop can assign through it.
  double& (*alvo)(TIBSCBSNfse&);
};
// Each row ties an element name to the field that receives it. The loop in
// LerRetornoComplementarIBSCBS does the rest, so a further value needs only a further row.
const SpComplementar kSpComplementar[] = {
    {"ValorBCIBSCBS", [](TIBSCBSNfse& i) -> double& { return i.valores.vBC; }},
    {"ValorAliqEstadualIBS", [](TIBSCBSNfse& i) -> double& { return i.valores.uf.pIBSUF; }},
    {"ValorPercRedEstadualIBS", [](TIBSCBSNfse& i) -> double& { return i.valores.uf.pRedAliqUF; }},
    {"ValorAliqEfetivaEstadualIBS", [](TIBSCBSNfse& i) -> double& { return i.valores.uf.pAliqEfetUF; }},
    {"ValorAliqMunicipalIBS", [](TIBSCBSNfse& i) -> double& { return i.valores.mun.pIBSMun; }},
    {"ValorPercRedMunicipalIBS", [](TIBSCBSNfse& i) -> double& { return i.valores.mun.pRedAliqMun; }},
    {"ValorAliqEfetivaMunicipalIBS", [](TIBSCBSNfse& i) -> double& { return i.valores.mun.pAliqEfetMun; }},
    {"ValorAliqCBS", [](TIBSCBSNfse& i) -> double& { return i.valores.fed.pCBS; }},
    {"ValorPercRedCBS", [](TIBSCBSNfse& i) -> double& { return i.valores.fed.pRedAliqCBS; }},
    {"ValorAliqEfetivaCBS", [](TIBSCBSNfse& i) -> double& { return i.valores.fed.pAliqEfetCBS; }},
    {"ValorEstadualIBS", [](TIBSCBSNfse& i) -> double& { return i.totCIBS.gIBS.gIBSUFTot.vIBSUF; }},
    {"ValorMunicipalIBS", [](TIBSCBSNfse& i) -> double& { return i.totCIBS.gIBS.gIBSMunTot.vIBSMun; }},
    {"ValorIBS", [](TIBSCBSNfse& i) -> double& { return i.totCIBS.gIBS.vIBSTot; }},
    {"ValorCBS", [](TIBSCBSNfse& i) -> double& { return i.totCIBS.gCBS.vCBS; }},
    {"ValorAliqEstadualIBSCompraGov", [](TIBSCBSNfse& i) -> double& { return i.totCIBS.gTribCompraGov.pIBSUF; }},
    {"ValorAliqMunicipalIBSCompraGov", [](TIBSCBSNfse& i) -> double& { return i.totCIBS.gTribCompraGov.pIBSMun; }},
    {"ValorAliqCBSCompraGov", [](TIBSCBSNfse& i) -> double& { return i.totCIBS.gTribCompraGov.pCBS; }},
    {"ValorAliqEstadualRegularIBS", [](TIBSCBSNfse& i) -> double& { return i.totCIBS.gTribRegular.pAliqEfeRegIBSUF; }},
    {"ValorEstadualRegularIBS", [](TIBSCBSNfse& i) -> double& { return i.totCIBS.gTribRegular.vTribRegIBSUF; }},
    {"ValorAliqMunicipalRegularIBS", [](TIBSCBSNfse& i) -> double& { return i.totCIBS.gTribRegular.pAliqEfeRegIBSMun; }},
    {"ValorMunicipalRegularIBS", [](TIBSCBSNfse& i) -> double& { return i.totCIBS.gTribRegular.vTribRegIBSMun; }},
    {"ValorAliqRegularCBS", [](TIBSCBSNfse& i) -> double& { return i.totCIBS.gTribRegular.pAliqEfeRegCBS; }},
    {"ValorRegularCBS", [](TIBSCBSNfse& i) -> double& { return i.totCIBS.gTribRegular.vTribRegCBS; }},
};

}  // namespace

// Without the group the note's values stay as they were; with it, the target of each row in the
// table is assigned. They go to infNFSe.IBSCBS, apart from the NFSe.IBSCBS that lerIBSCBS fills.
void TNFSeR_ISSSaoPaulo::LerRetornoComplementarIBSCBS(XmlElement raiz) {
  XmlElement g = raiz.child("RetornoComplementarIBSCBS");
  if (!g) return;
  for (const SpComplementar& c : kSpComplementar) c.alvo(NFSe.infNFSe.IBSCBS) = Decimal(g, c.tag);
}

bool TNFSeR_ISSSaoPaulo::LerXml() {
  // Set before either path runs, because discriminacao uses it as the separator to undo.
  FpQuebradeLinha = provider_.ConfigGeral().QuebradeLinha;
  // A text made only of blanks or control characters is refused like an empty one, before any
  // parsing.
  if (core::trimControl(Arquivo).empty()) throw EZAZiDFeException("Arquivo xml não carregado.");
  CarregarIniParamsTab();
  platform::dfe::XmlDocument d = CarregarDocumento();
  if (!d.root()) throw EZAZiDFeException("Arquivo xml vazio.");
  // An "NFe" the municipality returned, else the RPS.
  tpXML = spLocal(d.root().name()) == "NFe" ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
  NFSe.tpXML = tpXML;
  const bool r = tpXML == TtpXML::txmlNFSe ? LerXmlNfse(d.root()) : LerXmlRps(d.root());
  // Comes after the chosen path, which is what fills Discriminacao, its separators already turned
  // into line breaks.
  LerItensDaDiscriminacao(NFSe.Servico.Discriminacao);
  return r;
}

// With no separator configured "|" is assumed, so "Item A|Item B" becomes two lines.
std::string TNFSeR_ISSSaoPaulo::discriminacao(XmlElement raiz) const {
  return spTrocarTodos(Texto(raiz, "Discriminacao"), FpQuebradeLinha.empty() ? "|" : FpQuebradeLinha, "\r\n");
}

// Reads the layout that GerarXml writes. An element holding several values, such as a key or an
// address, goes to its own reader, which leaves the note alone when the element is missing.
bool TNFSeR_ISSSaoPaulo::LerXmlRps(XmlElement raiz) {
  NFSe.Assinatura = Texto(raiz, "Assinatura");
  NFSe.DataEmissao = Data(raiz, "DataEmissao");
  // Only "N" is normal: any other text, or none, makes the RPS cancelled.
  NFSe.StatusRps = Texto(raiz, "StatusRPS") == "N" ? TStatusRPS::srNormal : TStatusRPS::srCancelado;
  NFSe.TipoTributacaoRPS = Codigo(raiz, "TributacaoRPS", &IZAZiNFSeXProvider::StrToTipoTributacaoRPS);
  LerChaveRPS(raiz);
  TDadosServico& s = NFSe.Servico;
  TValores& v = s.Valores;
  s.ItemListaServico = Texto(raiz, "CodigoServico");
  s.Discriminacao = discriminacao(raiz);
  NFSe.ValorCargaTributaria = Decimal(raiz, "ValorCargaTributaria");
  NFSe.PercentualCargaTributaria = Decimal(raiz, "PercentualCargaTributaria");
  s.FonteCargaTributaria = Texto(raiz, "FonteCargaTributaria");
  s.MunicipioIncidencia = Inteiro(raiz, "MunicipioPrestacao");
  s.ValorTotalRecebido = Decimal(raiz, "ValorTotalRecebido");
  v.ValorServicos = Decimal(raiz, "ValorServicos");
  v.ValorDeducoes = Decimal(raiz, "ValorDeducoes");
  v.ValorPis = Decimal(raiz, "ValorPIS");
  v.ValorCofins = Decimal(raiz, "ValorCOFINS");
  v.ValorInss = Decimal(raiz, "ValorINSS");
  v.ValorIr = Decimal(raiz, "ValorIR");
  v.ValorCsll = Decimal(raiz, "ValorCSLL");
  v.Aliquota = Decimal(raiz, "AliquotaServicos");
  // Only the exact text "true" counts as withheld; a missing element means not withheld.
  v.IssRetido = Texto(raiz, "ISSRetido") == "true" ? TnfseSituacaoTributaria::stRetencao : TnfseSituacaoTributaria::stNormal;
  // A note read again keeps no withheld ISS the RPS does not withhold.
  if (v.IssRetido != TnfseSituacaoTributaria::stRetencao) v.ValorIssRetido = 0;
  LerCPFCNPJTomador(raiz);
  TDadosTomador& t = NFSe.Tomador;
  t.RazaoSocial = Texto(raiz, "RazaoSocialTomador");
  t.IdentificacaoTomador.InscricaoMunicipal = Texto(raiz, "InscricaoMunicipalTomador");
  t.IdentificacaoTomador.InscricaoEstadual = Texto(raiz, "InscricaoEstadualTomador");
  t.Contato.Email = Texto(raiz, "EmailTomador");
  LerEnderecoTomador(raiz);
  LerCPFCNPJIntermediario(raiz);
  NFSe.Intermediario.Identificacao.InscricaoMunicipal = Texto(raiz, "InscricaoMunicipalIntermediario");
  NFSe.Intermediario.Contato.Email = Texto(raiz, "EmailIntermediario");
  NFSe.Intermediario.IssRetido = Texto(raiz, "ISSRetidoIntermediario") == "true" ? TnfseSituacaoTributaria::stRetencao
                                                                                  : TnfseSituacaoTributaria::stNormal;
  NFSe.ConstrucaoCivil.nCei = Texto(raiz, "CodigoCEI");
  NFSe.ConstrucaoCivil.nMatri = Texto(raiz, "MatriculaObra");
  NFSe.ConstrucaoCivil.nNumeroEncapsulamento = Texto(raiz, "NumeroEncapsulamento");
  lerIBSCBS(raiz);
  // Must follow the reset of the withheld ISS above, or an old value would still be taken off the
  // net amount.
  valoresDerivados();
  return true;
}

// Reads the note as the municipality returned it. Totals are worked out midway, since the
// ValoresNfse fields copy them, and the municipalities are settled after the addresses.
bool TNFSeR_ISSSaoPaulo::LerXmlNfse(XmlElement raiz) {
  // The moment of reading by the reader's own clock, not a date from the document.
  NFSe.dhRecebimento = Relogio.agora();
  NFSe.SituacaoNfse = TStatusNFSe::snNormal;
  NFSe.NumeroLote = Texto(raiz, "NumeroLote");
  NFSe.DataEmissao = DataHora(raiz, "DataEmissaoNFe");
  NFSe.DataEmissaoRps = Data(raiz, "DataEmissaoRPS");
  // This path takes the period from the issue date, so DataEmissao has to be read first.
  NFSe.Competencia = NFSe.DataEmissao;
  // The status starts as normal and only "C" changes it; the cancellation date is read in that
  // case alone.
  if (Texto(raiz, "StatusNFe") == "C") {
    NFSe.SituacaoNfse = TStatusNFSe::snCancelado;
    NFSe.NfseCancelamento.DataHora = Data(raiz, "DataCancelamento");
  }
  NFSe.TipoTributacaoRPS = Codigo(raiz, "TributacaoNFe", &IZAZiNFSeXProvider::StrToTipoTributacaoRPS);
  // Only "0" means outside the Simples; any other text, a missing element included, is taken as
  // opted in.
  NFSe.OptanteSimplesNacional = Texto(raiz, "OpcaoSimples") == "0" ? TnfseSimNao::snNao : TnfseSimNao::snSim;
  TDadosServico& s = NFSe.Servico;
  TValores& v = s.Valores;
  // The description is looked up with the normalised code, and only then is the leading "0" added;
  // adding it earlier would change the key of the lookup.
  s.ItemListaServico = NormatizarItemListaServico(Texto(raiz, "CodigoServico"));
  s.xItemListaServico = ObterDescricaoServico(s.ItemListaServico);
  s.ItemListaServico = "0" + s.ItemListaServico;
  s.Discriminacao = discriminacao(raiz);
  v.ValorServicos = Decimal(raiz, "ValorServicos");
  v.ValorDeducoes = Decimal(raiz, "ValorDeducoes");
  v.ValorIss = Decimal(raiz, "ValorISS");
  v.ValorPis = Decimal(raiz, "ValorPIS");
  v.ValorCofins = Decimal(raiz, "ValorCOFINS");
  v.ValorInss = Decimal(raiz, "ValorINSS");
  v.ValorIr = Decimal(raiz, "ValorIR");
  v.ValorCsll = Decimal(raiz, "ValorCSLL");
  // The document brings a fraction and the note keeps a percentage: 0.05 becomes 5.
  v.Aliquota = Decimal(raiz, "AliquotaServicos") * 100;
  // The test is the reverse of the one for an RPS: whatever is not exactly "false" counts as
  // withheld.
  v.IssRetido = Texto(raiz, "ISSRetido") == "false" ? TnfseSituacaoTributaria::stNormal : TnfseSituacaoTributaria::stRetencao;
  // The withheld ISS is the NFS-e's own ISS when the city withheld it, none otherwise:
  // a note that sent its RPS withheld keeps no stale value off the net.
  v.ValorIssRetido = v.IssRetido == TnfseSituacaoTributaria::stRetencao ? v.ValorIss : 0;
  // Needs ValorIssRetido from the line above, and must run before ValorLiquidoNfse is copied
  // below.
  valoresDerivados();
  // Services of 1000 with deductions of 200 and no unconditional discount give a base of 800;
  // withheld taxes do not lower it.
  NFSe.ValoresNfse.BaseCalculo = restoDinheiro(v.ValorServicos, {v.ValorDeducoes, v.DescontoIncondicionado});
  v.BaseCalculo = NFSe.ValoresNfse.BaseCalculo;
  NFSe.ValoresNfse.ValorLiquidoNfse = v.ValorLiquidoNfse;
  NFSe.ValoresNfse.Aliquota = v.Aliquota;
  NFSe.ValoresNfse.ValorIss = v.ValorIss;
  NFSe.Prestador.RazaoSocial = Texto(raiz, "RazaoSocialPrestador");
  NFSe.Prestador.Contato.Email = Texto(raiz, "EmailPrestador");
  TDadosTomador& t = NFSe.Tomador;
  t.RazaoSocial = Texto(raiz, "RazaoSocialTomador");
  t.IdentificacaoTomador.InscricaoMunicipal = Texto(raiz, "InscricaoMunicipalTomador");
  t.IdentificacaoTomador.InscricaoEstadual = Texto(raiz, "InscricaoEstadualTomador");
  t.Contato.Email = Texto(raiz, "EmailTomador");
  LerChaveNFe(raiz);
  // Both keys carry the provider's registration, so when both are present the one in "ChaveRPS"
  // prevails; the one in "ChaveNFe" remains when the RPS key is missing.
  LerChaveRPS(raiz);
  LerCPFCNPJPrestador(raiz);
  LerEnderecoPrestador(raiz);
  LerCPFCNPJTomador(raiz);
  LerEnderecoTomador(raiz);
  const TTipoTributacaoRPS tt = NFSe.TipoTributacaoRPS;
  // For a service taxed in the municipality, whether exempt, immune or suspended, the place of
  // taxation is the provider's city; otherwise it is the customer's. Both addresses must have been
  // read by now.
  const bool noMun = tt == TTipoTributacaoRPS::ttTribnoMun || tt == TTipoTributacaoRPS::ttTribnoMunIsento ||
                     tt == TTipoTributacaoRPS::ttTribnoMunImune || tt == TTipoTributacaoRPS::ttTribnoMunSuspensa;
  const std::string& mun = noMun ? NFSe.Prestador.Endereco.CodigoMunicipio : t.Endereco.CodigoMunicipio;
  const std::string dm = digitsOf(mun);
  // The code is accepted only if it is all digits apart from surrounding blanks: "3550308" gives
  // 3550308, while "35-503" or an empty text gives 0. Cutting at nine digits keeps std::stoi
  // within an int.
  s.MunicipioIncidencia = !dm.empty() && dm == core::trimControl(mun) ? std::stoi(dm.substr(0, 9)) : 0;
  s.CodigoMunicipio = Texto(raiz, "MunicipioPrestacao");
  // A note that names no place of service takes the provider's municipality.
  if (s.CodigoMunicipio.empty()) s.CodigoMunicipio = NFSe.Prestador.Endereco.CodigoMunicipio;
  NFSe.ConstrucaoCivil.nNumeroEncapsulamento = Texto(raiz, "NumeroEncapsulamento");
  s.ValorTotalRecebido = Decimal(raiz, "ValorTotalRecebido");
  // A code outside the table, or given twice, refuses the document naming it.
  if (raiz.child("RetencaoPisCofins")) v.tribFed.tpRetPisCofins = Codigo(raiz, "RetencaoPisCofins", StrTotpRetPisCofins);
  s.CodigoNBS = Texto(raiz, "NBS");
  lerIBSCBS(raiz);
  LerRetornoComplementarIBSCBS(raiz);
  LerCampoLink();
  return true;
}

// The reform group as the national layout reads it, except that this layout gives the
// reason for a missing foreign tax number of the addressee as "NaoNIF".
void TNFSeR_ISSSaoPaulo::lerIBSCBS(XmlElement raiz) {
  // The kinds are padded in the loaded document itself, before the national reader goes through
  // it; a missing group or level simply skips that step.
  XmlElement g = raiz.child("IBSCBS");
  // The layout writes the reimbursement kind as a number ("1" for "01").
  XmlElement v = g ? g.child("valores") : XmlElement();
  if (XmlElement gr = v ? v.child("gReeRepRes") : XmlElement())
    for (XmlElement doc : gr.children("documentos"))
      if (XmlElement t = doc.child("tpReeRepRes")) {
        const std::string tp = core::trimControl(t.text());
        // Only a single digit is padded, so "1" becomes "01" while "01" and "99" stay as they are.
        if (tp.size() == 1 && tp[0] >= '0' && tp[0] <= '9') t.setText("0" + tp);
      }
  LerIBSCBSDPS(raiz, NFSe.IBSCBS);
  XmlElement d = g ? g.child("dest") : XmlElement();
  // Read after the national reader, so that this layout's element has the last word; when it is
  // absent, whatever that reader left in cNaoNIF stands.
  if (d && d.child("NaoNIF")) NFSe.IBSCBS.dest.cNaoNIF = Codigo(d, "NaoNIF", StrToNaoNIF);
}

// Works only on amounts already in the note, so every amount and the withheld ISS must be settled
// before the call. Neither path reads the discounts from the document: they count with the value
// the note already had.
void TNFSeR_ISSSaoPaulo::valoresDerivados() {
  TValores& v = NFSe.Servico.Valores;
  // The derived amounts are worked in money, not in binary fractions.
  using core::Currency;
  auto m = [](double x) { return dinheiro(x); };
  const Currency retencoes = m(v.ValorPis) + m(v.ValorCofins) + m(v.ValorInss) + m(v.ValorIr) + m(v.ValorCsll);
  const Currency descontos = m(v.DescontoCondicionado) + m(v.DescontoIncondicionado);
  v.RetencoesFederais = retencoes.toDouble();
  // Services of 1000 with PIS 6.50, COFINS 30 and withheld ISS 50 leave 913.50 net. The total of
  // the note stays 1000, since only discounts lower it.
  v.ValorLiquidoNfse = (m(v.ValorServicos) - (retencoes + m(v.ValorDeducoes) + m(v.ValorIssRetido) + descontos)).toDouble();
  v.ValorTotalNotaFiscal = (m(v.ValorServicos) - descontos).toDouble();
}

void TNFSeR_ISSSaoPaulo::LerChaveRPS(XmlElement raiz) {
  XmlElement c = raiz.child("ChaveRPS");
  if (!c) return;
  NFSe.Prestador.IdentificacaoPrestador.InscricaoMunicipal = Texto(c, "InscricaoPrestador");
  NFSe.IdentificacaoRps.Numero = Texto(c, "NumeroRPS");
  NFSe.IdentificacaoRps.Serie = Texto(c, "SerieRPS");
  NFSe.IdentificacaoRps.Tipo = TTipoRPS::trRPS;
  // An Id the note already has is kept; otherwise number "123" and series "A" give "123A".
  if (NFSe.InfID.ID.empty()) NFSe.InfID.ID = digitsOf(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie;
}

// Number and verification code exist only in a returned note, so only LerXmlNfse calls this.
void TNFSeR_ISSSaoPaulo::LerChaveNFe(XmlElement raiz) {
  XmlElement c = raiz.child("ChaveNFe");
  if (!c) return;
  NFSe.Prestador.IdentificacaoPrestador.InscricaoMunicipal = Texto(c, "InscricaoPrestador");
  NFSe.Numero = Texto(c, "NumeroNFe");
  NFSe.CodigoVerificacao = Texto(c, "CodigoVerificacao");
}

// CNPJ has priority and CPF is read only when it is empty. Without the element the note keeps the
// document it had; with an element holding neither, the document is emptied.
void TNFSeR_ISSSaoPaulo::LerCPFCNPJPrestador(XmlElement raiz) {
  if (XmlElement c = raiz.child("CPFCNPJPrestador")) {
    const std::string cnpj = Texto(c, "CNPJ");
    NFSe.Prestador.IdentificacaoPrestador.CpfCnpj = cnpj.empty() ? Texto(c, "CPF") : cnpj;
  }
}

void TNFSeR_ISSSaoPaulo::LerCPFCNPJIntermediario(XmlElement raiz) {
  if (XmlElement c = raiz.child("CPFCNPJIntermediario")) {
    const std::string cnpj = Texto(c, "CNPJ");
    NFSe.Intermediario.Identificacao.CpfCnpj = cnpj.empty() ? Texto(c, "CPF") : cnpj;
  }
}

// Besides CNPJ or CPF, takes the foreign number and, only if its element is present, the reason
// for not having one; an earlier reason otherwise stays.
void TNFSeR_ISSSaoPaulo::LerCPFCNPJTomador(XmlElement raiz) {
  XmlElement c = raiz.child("CPFCNPJTomador");
  if (!c) return;
  TIdentificacao& t = NFSe.Tomador.IdentificacaoTomador;
  const std::string cnpj = Texto(c, "CNPJ");
  t.CpfCnpj = cnpj.empty() ? Texto(c, "CPF") : cnpj;
  t.Nif = Texto(c, "NIF");
  if (c.child("NaoNIF")) t.cNaoNIF = Codigo(c, "NaoNIF", StrToNaoNIF);
}

void TNFSeR_ISSSaoPaulo::lerEndereco(XmlElement no, TEndereco& e) {
  e.TipoLogradouro = Texto(no, "TipoLogradouro");
  e.Endereco = Texto(no, "Logradouro");
  e.Numero = Texto(no, "NumeroEndereco");
  e.Complemento = Texto(no, "ComplementoEndereco");
  e.Bairro = Texto(no, "Bairro");
  e.CodigoMunicipio = Texto(no, "Cidade");
  e.UF = Texto(no, "UF");
  e.CEP = Texto(no, "CEP");
  // The name is looked up only for a code of one to seven digits, which also keeps std::stoi
  // within range. The state found with it fills UF only when the document gave none.
  const std::string d = digitsOf(e.CodigoMunicipio);
  if (!d.empty() && d.size() <= 7) {
    std::string uf;
    ObterNomeMunicipio(std::stoi(d), uf, e.xMunicipio);
    if (e.UF.empty()) e.UF = uf;
  }
}

// Without the element the provider's address stays as the note had it, and LerXmlNfse then uses
// that municipality code.
void TNFSeR_ISSSaoPaulo::LerEnderecoPrestador(XmlElement raiz) {
  if (XmlElement c = raiz.child("EnderecoPrestador")) lerEndereco(c, NFSe.Prestador.Endereco);
}

void TNFSeR_ISSSaoPaulo::LerEnderecoTomador(XmlElement raiz) {
  if (XmlElement c = raiz.child("EnderecoTomador")) lerEndereco(c, NFSe.Tomador.Endereco);
}

}  // namespace orvane::dfe::nfse
