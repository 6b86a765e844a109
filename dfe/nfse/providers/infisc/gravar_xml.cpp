/*
 * Builds the NFS-e document in Infisc's own layout, one body of code serving versions 1.00 and
 * 1.01. GerarXml drives the work: it fixes the version through Configuracao, settles number,
 * series and numeric code, and then appends the groups in sequence. The group builders read the
 * shared NFSe and ask V101() which tags and fields apply. GerarDet adds each item to the two
 * running ISS sums that GerarTotal writes, so the items must be generated before the totals. The
 * settled number and series also feed the reference key made in GerarIdentificacao.
 */
#include "dfe/nfse/providers/infisc/gravar_xml.h"

#include <cstdio>

#include "core/text.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/provider/provider.h"
#include "platform/dfe/checks.h"
#include "platform/os/random.h"

namespace orvane::dfe::nfse {

namespace {

using K = TZAZiTipoCampo;

// Pairs a state's abbreviation with the two digits that open the reference key.
struct InfiscUf {
  const char* sigla;
  const char* codigo;
};
// ChaveReferencia compares the abbreviation exactly, so it has to arrive in upper case: "rs"
// matches no entry and the key then starts with "-1".
const InfiscUf kInfiscUfs[] = {
    {"RO", "11"}, {"AC", "12"}, {"AM", "13"}, {"RR", "14"}, {"PA", "15"}, {"AP", "16"}, {"TO", "17"},
    {"MA", "21"}, {"PI", "22"}, {"CE", "23"}, {"RN", "24"}, {"PB", "25"}, {"PE", "26"}, {"AL", "27"},
    {"SE", "28"}, {"BA", "29"}, {"MG", "31"}, {"ES", "32"}, {"RJ", "33"}, {"SP", "35"}, {"PR", "41"},
    {"SC", "42"}, {"RS", "43"}, {"MS", "50"}, {"MT", "51"}, {"GO", "52"}, {"DF", "53"},
};

// Brings a trimmed text to exactly n bytes. A shorter one gets zeros on the left, a longer one
// keeps its first n bytes: with n = 9 "123" becomes "000000123", and with n = 3 "ABCD" becomes
// "ABC". An empty text gives n zeros.
std::string infiscPreencher(const std::string& t, std::size_t n) {
  const std::string s = core::trimControl(t);
  if (s.size() >= n) return s.substr(0, n);
  return std::string(n - s.size(), '0') + s;
}

// An unset date, day number 0, gives an empty text, so callers can treat it as absent. Otherwise
// the result is year, month and day with leading zeros, as in 2024-03-05.
std::string infiscData(const core::DateTime& t) {
  if (t.dayNumber() == 0) return {};
  const auto c = t.civil();
  char b[16];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d", c.year, c.month, c.day);
  return b;
}

// The test looks at the day number, so a time without a date also gives an empty text. Seconds are
// dropped: 14:35:50 is written as 14:35.
std::string infiscHora(const core::DateTime& t) {
  if (t.dayNumber() == 0) return {};
  const auto c = t.civil();
  char b[8];
  std::snprintf(b, sizeof b, "%02d:%02d", c.hour, c.minute);
  return b;
}

// `n` characters of a UTF-8 text from the character `inicio`.
std::string infiscPedaco(const std::string& t, std::size_t inicio, std::size_t n) {
  // i walks over bytes while car counts characters. Continuation bytes of UTF-8 have the form
  // 10xxxxxx, so masking with 0xC0 leaves 0x80 and they are passed over; a character counts at its
  // first byte. de remembers the byte where the wanted piece begins.
  std::size_t i = 0, car = 0, de = std::string::npos;
  for (; i < t.size(); ++i) {
    if ((static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) continue;
    if (car == inicio) de = i;
    if (car == inicio + n) break;
    ++car;
  }
  // If the text ends before the piece is full, i equals t.size() and the remainder is returned. A
  // start at or past the end leaves de unset and gives an empty text. For "ação" with inicio 1 and
  // n 2, de is 1 and the loop stops at byte 5, which yields the four bytes of "çã".
  return de == std::string::npos ? std::string() : t.substr(de, i - de);
}

}  // namespace

// The parts are joined without separators, so a reader of the key depends on their fixed widths.
// With a two-character model the length is 2 + 14 + 2 + 3 + 9 + 9 = 39, the maximum given for
// refNF. The model goes in as received, without padding. Series "a1", number "123" and code 4567
// end the key with "0A1", "000000123" and "000004567".
std::string TNFSeW_Infisc::ChaveReferencia(const std::string& uf, const std::string& cnpj, const std::string& modelo,
                                           const std::string& serie, const std::string& numero, int cNFSe) {
  std::string codigo = "-1";
  for (const InfiscUf& u : kInfiscUfs)
    if (uf == u.sigla) codigo = u.codigo;
  return codigo + infiscPreencher(digitsOf(cnpj), 14) + modelo + infiscPreencher(core::upperAscii(serie), 3) +
         infiscPreencher(numero, 9) + infiscPreencher(std::to_string(cNFSe), 9);
}

// The base configuration runs first, so the version assigned afterwards is the one that stands.
void TNFSeW_Infisc::Configuracao() {
  TNFSeWClass::Configuracao();
  FPVersao = TVersaoNFSe::ve100;
}

// Passes through the 1.00 configuration and then replaces its version; in the opposite order ve100
// would remain and V101() would be false. GerarXml calls Configuracao virtually, which makes this
// override enough to switch the whole document to 1.01.
void TNFSeW_Infisc101::Configuracao() {
  TNFSeW_Infisc::Configuracao();
  FPVersao = TVersaoNFSe::ve101;
}

// Alerts and the document are cleared at the start, so the same writer can run again without
// leftovers. The only return value is true: exceeding an occurrence limit is reported through an
// alert, and callers have to look there for it.
bool TNFSeW_Infisc::GerarXml() {
  Configuracao();
  clearAlerts();
  Opcoes.DecimalChar = '.';
  document_.clear();
  XmlElement raiz = document_.createRoot("NFS-e", "");
  // The layout's NFS-e is the issuer's own numbered document: until the city has given it
  // a number and series, it goes under the RPS's. The document keeps no number of its own
  // until the city has taken it.
  numero_ = core::trimControl(NFSe.Numero).empty() ? core::trimControl(NFSe.IdentificacaoRps.Numero) : NFSe.Numero;
  serie_ = core::trimControl(NFSe.SeriePrestacao).empty() ? core::trimControl(NFSe.IdentificacaoRps.Serie)
                                                          : NFSe.SeriePrestacao;
  // Its numeric code, drawn once for the document as the DF-e codes are (neither its
  // number nor a code of one repeated digit or of ascending digits).
  if (NFSe.cNFSe == 0) {
    // The document number is handed to the code check as an integer. Any 18 digits fit in 64 bits,
    // while 19 may not, so a longer number, or one without digits, is passed as -1.
    const std::string d = digitsOf(numero_);
    const std::int64_t n = d.empty() || d.size() > 18 ? -1 : core::parseInt64(d);
    // Draws again until the check accepts the code. The result stays in NFSe, so a second run over
    // the same note skips this block and the code inside the reference key does not change.
    do NFSe.cNFSe = static_cast<int>(platform::os::randomUpTo(99999999));
    while (!platform::dfe::validarCodigoNumerico(NFSe.cNFSe, n));
  }
  NFSe.InfID.ID = numero_;
  XmlElement inf = CriarElemento("infNFSe");
  // The attribute for version 1.01 reads "1.1", while 1.00 keeps both decimals.
  inf.setAttribute("versao", V101() ? "1.1" : "1.00");
  Anexar(inf, GerarIdentificacao());
  Anexar(inf, GerarPrestador());
  Anexar(inf, GerarTomador());
  // Each of these two optional groups hangs on a single field: the street of the construction site
  // and the document of the carrier. Other data filled in without that field is not written.
  if (!NFSe.ConstrucaoCivil.Endereco.Endereco.empty()) Anexar(inf, GerarObra());
  if (!NFSe.Transportadora.xCpfCnpjTrans.empty()) Anexar(inf, GerarTransportadora());
  const TIBSCBSDPS& ib = NFSe.IBSCBS;
  // One filled field among these five is enough to turn the IBS/CBS group on. The decision is
  // taken once, before the loop, because the data belongs to the note and not to an item.
  const bool ibscbs = !ib.dest.xNome.empty() || !ib.cIndOp.empty() || !ib.imovel.cCIB.empty() ||
                      !ib.imovel.ender.CEP.empty() || !ib.imovel.ender.endExt.cEndPost.empty();
  // GerarDet only adds to these sums. Without the reset, a second run of the same writer would
  // carry the previous totals into the ISS group.
  FPdTotBCISS = FPdTotISS = 0;
  const std::size_t nItens = NFSe.Servico.ItemServico.Count();
  for (std::size_t i = 0; i < nItens; ++i) Anexar(inf, GerarDet(i, ibscbs));
  // The limit produces an alert and does not shorten the document: with 1000 items, 1000 det
  // groups are written and the alert is raised.
  if (nItens > 999) alerta("#54", "det", "", "Número de ocorrências maior que o máximo permitido - Máximo 999");
  // The expenses belong to the 1.01 layout; for 1.00 the block is skipped whatever the list holds.
  if (V101() && NFSe.Despesa.Count() > 0) {
    XmlElement ds = CriarElemento("despesas");
    for (std::size_t i = 0; i < NFSe.Despesa.Count(); ++i) {
      const TDespesaCollectionItem& d = NFSe.Despesa[i];
      XmlElement e = CriarElemento("despesa");
      campo(e, K::tcStr, "#1", "nItemDesp", 1, 100, 1, d.nItemDesp);
      campo(e, K::tcStr, "#1", "xDesp", 1, 100, 1, d.xDesp);
      campo(e, K::tcDat, "#1", "dDesp", 1, 15, 1, d.dDesp);
      campo(e, K::tcDe2, "#1", "vDesp", 1, 15, 1, d.vDesp);
      ds.append(e);
    }
    if (NFSe.Despesa.Count() > 999)
      alerta("#54", "despesa", "", "Número de ocorrências maior que o máximo permitido - Máximo 999");
    inf.append(ds);
  }
  Anexar(inf, GerarTotal());
  const TParcelasCollection& parcelas = NFSe.CondicaoPagamento.Parcelas;
  if (parcelas.Count() > 0) {
    // The same instalments go out under two sets of tags. 1.01 uses faturas and fat and numbers
    // the entries from 1 in nItem; 1.00 uses cobr and dup, has no running number and adds bBol
    // with the fixed value "2".
    XmlElement g = CriarElemento(V101() ? "faturas" : "cobr");
    for (std::size_t i = 0; i < parcelas.Count(); ++i) {
      const TParcelasCollectionItem& p = parcelas[i];
      XmlElement e = CriarElemento(V101() ? "fat" : "dup");
      if (V101()) {
        campo(e, K::tcStr, "#1", "nItem", 1, 9, 1, std::to_string(i + 1));
        campo(e, K::tcStr, "#1", "nFat", 1, 9, 1, p.Parcela);
        campo(e, K::tcDat, "#1", "dVenc", 1, 10, 1, p.DataVencimento);
        campo(e, K::tcDe2, "#1", "vFat", 1, 15, 1, p.Valor);
      } else {
        campo(e, K::tcStr, "#1", "nDup", 1, 9, 1, p.Parcela);
        campo(e, K::tcDat, "#1", "dVenc", 1, 10, 1, p.DataVencimento);
        campo(e, K::tcDe2, "#1", "vDup", 1, 15, 1, p.Valor);
        campo(e, K::tcStr, "#1", "bBol", 1, 1, 1, std::string("2"));
      }
      g.append(e);
    }
    if (parcelas.Count() > 999)
      alerta("#54", V101() ? "fat" : "dup", "", "Número de ocorrências maior que o máximo permitido - Máximo 999");
    inf.append(g);
  }
  const std::string obs = core::trimControl(NFSe.OutrasInformacoes);
  // The trimmed copy only decides whether there is something to write; the cut is made on the
  // original text. 1.00 takes the first 100 characters, and cutting by characters keeps an
  // accented letter from being split between its bytes.
  if (!V101() && !obs.empty()) {
    XmlElement o = CriarElemento("Observacoes");
    campo(o, K::tcStr, "#1", "xinf", 1, 100, 1, infiscPedaco(NFSe.OutrasInformacoes, 0, 100));
    inf.append(o);
  }
  if (V101()) {
    campo(inf, K::tcStr, "#1", "infAdicLT", 1, 100, 1, std::to_string(NFSe.Servico.MunicipioIncidencia));
    // The information in pieces of 250 characters, the last one holding the rest.
    const std::string& t = NFSe.OutrasInformacoes;
    // The length is in characters, the same unit infiscPedaco works in; a byte count would run the
    // loop too far on accented text. 600 characters give pieces starting at 0, 250 and 500, and an
    // empty text gives none. LerResto joins the pieces again without a separator.
    const std::size_t n = core::utf8Length(t);
    for (std::size_t i = 0; i < n; i += 250)
      campo(inf, K::tcStr, "#1", "infAdic", 1, 100, 1, infiscPedaco(t, i, 250), "", false);
    campo(inf, K::tcStr, "#1", "infAdicAT", 1, 1, 1, std::string(NFSe.infAdicAT == TnfseSimNao::snSim ? "1" : "0"));
  }
  raiz.append(inf);
  return true;
}

// Besides filling the group, it stores the reference key in NFSe.refNF, where it stays after
// generation. It relies on serie_, numero_ and NFSe.cNFSe, so GerarXml has to settle those three
// before calling it.
ZERUdOveRuzize::XmlElement TNFSeW_Infisc::GerarIdentificacao() {
  XmlElement e = CriarElemento("Id");
  NFSe.refNF = ChaveReferencia(NFSe.Prestador.Endereco.UF, NFSe.Prestador.IdentificacaoPrestador.CpfCnpj,
                               NFSe.ModeloNFSe, serie_, numero_, NFSe.cNFSe);
  campo(e, K::tcInt, "#1", "cNFS-e", 1, 9, 1, NFSe.cNFSe);
  if (!V101()) campo(e, K::tcStr, "#1", "natOp", 1, 50, 1, NaturezaOperacaoToStr(NFSe.NaturezaOperacao));
  campo(e, K::tcStr, "#1", "mod", 1, 2, 1, NFSe.ModeloNFSe);
  campo(e, K::tcStr, "#1", "serie", 1, 2, 1, serie_);
  campo(e, K::tcStr, "#1", "nNFS-e", 1, 9, 1, numero_);
  campo(e, K::tcStr, "#1", "dEmi", 1, 10, 1, infiscData(NFSe.DataEmissao));
  campo(e, K::tcStr, "#1", "hEmi", 1, 10, 1, infiscHora(NFSe.DataEmissao));
  campo(e, K::tcStr, "#1", "tpNF", 1, 1, 1, std::string("1"));
  if (!V101()) campo(e, K::tcStr, "#1", "cMunFG", 1, 7, 1, NFSe.Servico.CodigoMunicipio);
  campo(e, K::tcStr, "#1", "refNF", 1, 39, 1, NFSe.refNF);
  campo(e, K::tcStr, "#1", "tpImp", 1, 1, 1, std::string("1"));
  campo(e, K::tcStr, "#1", "tpEmis", 1, 1, 1, TipoEmissaoToStr(NFSe.TipoEmissao));
  // 1.00 closes the group here, with anulada fixed at "N". Whatever is added below this return
  // reaches 1.01 alone.
  if (!V101()) {
    campo(e, K::tcStr, "#1", "anulada", 1, 1, 1, std::string("N"));
    return e;
  }
  // LerIdentificacao accepts exactly "S" or "N" here and "1" or "2" in ambienteEmi, and refuses
  // other text. A change to these codes has to be made on both sides.
  campo(e, K::tcStr, "#1", "cancelada", 1, 1, 1, std::string(NFSe.StatusRps == TStatusRPS::srCancelado ? "S" : "N"));
  campo(e, K::tcStr, "#1", "canhoto", 1, 1, 1, CanhotoToStr(NFSe.Canhoto));
  campo(e, K::tcStr, "#1", "ambienteEmi", 1, 1, 1, std::string(NFSe.Producao == TnfseSimNao::snSim ? "1" : "2"));
  campo(e, K::tcStr, "#1", "formaEmi", 1, 1, 1, std::string("2"));
  campo(e, K::tcStr, "#1", "empreitadaGlobal", 1, 1, 1, EmpreitadaGlobalToStr(NFSe.EmpreitadaGlobal));
  campo(e, K::tcInt, "#1", "codRPS", 0, 1, 0, NFSe.id_sis_legado);
  campo(e, K::tcStr, "#1", "rps", 0, 1, 0, NFSe.IdentificacaoRps.Numero);
  campo(e, K::tcStr, "#1", "serierps", 0, 1, 0, NFSe.IdentificacaoRps.Serie);
  // An unset paper-RPS date is left out, never written as a zero date.
  campo(e, K::tcStr, "#1", "dataEmissaoRpsPapel", 0, 1, 0, infiscData(NFSe.DataEmissaoRps));
  campo(e, K::tcStr, "#1", "enviarEmail", 0, 1, 0, std::string("N"));
  campo(e, K::tcStr, "#1", "cLocPrestacao", 1, 15, 1, NFSe.Prestador.Endereco.CodigoMunicipio);
  campo(e, K::tcInt, "#1", "cPaisPrestacao", 1, 4, 1, NFSe.Prestador.Endereco.CodigoPais);
  return e;
}

// Serves provider and taker with the same tags under the group name the caller passes. The
// provider's fields are required, apart from the complement, while the taker's are optional, which
// is what occ expresses. Unlike the builders that return their group, this one appends it to pai
// itself, so its place in the document is the point of the call.
void TNFSeW_Infisc::GerarEndereco(XmlElement pai, const char* nome, const TEndereco& d, bool tomador) {
  XmlElement e = CriarElemento(nome);
  const int occ = tomador ? 0 : 1;
  campo(e, K::tcStr, "#1", "xLgr", 1, 100, occ, d.Endereco);
  campo(e, K::tcStr, "#1", "nro", 1, 15, occ, d.Numero);
  campo(e, K::tcStr, "#1", "xCpl", 1, 100, 0, d.Complemento);
  campo(e, K::tcStr, "#1", "xBairro", 1, 100, occ, d.Bairro);
  campo(e, K::tcStr, "#1", "cMun", 1, 7, occ, d.CodigoMunicipio);
  campo(e, K::tcStr, "#1", "xMun", 1, 60, occ, d.xMunicipio);
  campo(e, K::tcStr, "#1", "UF", 1, 2, occ, d.UF);
  campo(e, K::tcStr, "#1", "CEP", 1, 8, occ, d.CEP);
  if (tomador) {
    // A taker without country data is treated as Brazilian: code 0 becomes 1058 and an empty name
    // becomes "Brasil". The provider's country gets no such default and is written as the note has
    // it.
    campo(e, K::tcInt, "#1", "cPais", 1, 10, 0, d.CodigoPais == 0 ? 1058 : d.CodigoPais);
    campo(e, K::tcStr, "#1", "xPais", 1, 100, 0, d.xPais.empty() ? std::string("Brasil") : d.xPais);
  } else {
    campo(e, K::tcInt, "#1", "cPais", 1, 10, 1, d.CodigoPais);
    campo(e, K::tcStr, "#1", "xPais", 1, 100, 1, d.xPais);
  }
  pai.append(e);
}

// The group is called emit in 1.00 and prest in 1.01, and the reader looks for both names. E-mail
// and site are added in 1.01 only.
ZERUdOveRuzize::XmlElement TNFSeW_Infisc::GerarPrestador() {
  const TDadosPrestador& p = NFSe.Prestador;
  XmlElement e = CriarElemento(V101() ? "prest" : "emit");
  campo(e, K::tcStr, "#1", "CNPJ", 1, 14, 1, p.IdentificacaoPrestador.CpfCnpj);
  campo(e, K::tcStr, "#1", "xNome", 1, 100, 1, p.RazaoSocial);
  campo(e, K::tcStr, "#1", "xFant", 1, 60, 0, p.NomeFantasia);
  campo(e, K::tcStr, "#1", "IM", 1, 15, 1, p.IdentificacaoPrestador.InscricaoMunicipal);
  if (V101()) {
    campo(e, K::tcStr, "#1", "xEmail", 1, 50, 0, p.Contato.Email);
    campo(e, K::tcStr, "#1", "xSite", 1, 50, 0, p.Contato.xSite);
  }
  GerarEndereco(e, "end", p.Endereco, false);
  campo(e, K::tcStr, "#1", "fone", 1, 100, 1, p.Contato.Telefone);
  campo(e, K::tcStr, "#1", "IE", 1, 15, 0, p.IdentificacaoPrestador.InscricaoEstadual);
  using R = TnfseRegimeEspecialTributacao;
  const R r = NFSe.RegimeEspecialTributacao;
  // Folds the regimes into three codes: the three listed first give "3",
  // retMicroempresarioEmpresaPP gives "2" and the remaining ones "1". The mapping loses detail:
  // retLucroPresumido goes out as "3" and LerPrestador reads that back as retLucroReal.
  const char* regime = (r == R::retNenhum || r == R::retLucroReal || r == R::retLucroPresumido) ? "3"
                       : r == R::retMicroempresarioEmpresaPP                                   ? "2"
                                                                                               : "1";
  campo(e, K::tcStr, "#1", "regimeTrib", 1, 1, 1, std::string(regime));
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_Infisc::GerarTomador() {
  const TDadosTomador& t = NFSe.Tomador;
  XmlElement e = CriarElemento("TomS");
  const std::string& doc = t.IdentificacaoTomador.CpfCnpj;
  // Length alone tells the two documents apart: 11 characters make a CPF, and anything else, an
  // empty text included, goes under CNPJ. The document must therefore come without punctuation,
  // since "000.000.000-00" has 14 characters and would be written as a CNPJ.
  if (doc.size() == 11) campo(e, K::tcStr, "#1", "CPF", 1, 11, 1, doc);
  else campo(e, K::tcStr, "#1", "CNPJ", 1, 14, 1, doc);
  campo(e, K::tcStr, "#1", "xNome", 1, 100, 0, t.RazaoSocial);
  // The street decides whether the taker's address is written at all; a city or postal code
  // without a street is not enough.
  if (!t.Endereco.Endereco.empty()) GerarEndereco(e, "ender", t.Endereco, true);
  campo(e, K::tcStr, "#1", "xEmail", 1, 100, 0, t.Contato.Email);
  campo(e, K::tcStr, "#1", "IE", 1, 15, 0, t.IdentificacaoTomador.InscricaoEstadual);
  campo(e, K::tcStr, "#1", "IM", 1, 15, 0, t.IdentificacaoTomador.InscricaoMunicipal);
  campo(e, K::tcStr, "#1", "fone", 1, 100, 0, t.Contato.Telefone);
  // 1.00 names the municipality of incidence in text, as name, hyphen and state, while 1.01 gives
  // its code in localTributacao and infAdicLT. Code 0 means that none was set, so there is nothing
  // to look up. The lookup returns the name and fills uf through its parameter, and must run
  // before the two are joined.
  if (!V101() && NFSe.Servico.MunicipioIncidencia != 0) {
    std::string uf;
    const std::string nome = ObterNomeMunicipio(NFSe.Servico.MunicipioIncidencia, uf);
    campo(e, K::tcStr, "#1", "Praca", 1, 60, 1, nome + "-" + uf);
  }
  return e;
}

// Called only when the street of the site is filled. Address fields are required from then on; the
// four registration numbers at the end are optional. LerXmlNfse reads these same tags, so a
// renamed tag has to change there too.
ZERUdOveRuzize::XmlElement TNFSeW_Infisc::GerarObra() {
  const TDadosConstrucaoCivil& c = NFSe.ConstrucaoCivil;
  XmlElement e = CriarElemento("dadosDaObra");
  campo(e, K::tcStr, "#1", "xLogObra", 1, 100, 1, c.Endereco.Endereco);
  campo(e, K::tcStr, "#1", "xComplObra", 1, 100, 1, c.Endereco.Complemento);
  campo(e, K::tcStr, "#1", "vNumeroObra", 1, 6, 1, c.Endereco.Numero);
  campo(e, K::tcStr, "#1", "xBairroObra", 1, 100, 1, c.Endereco.Bairro);
  campo(e, K::tcStr, "#1", "xCepObra", 1, 8, 1, c.Endereco.CEP);
  campo(e, K::tcStr, "#1", "cCidadeObra", 1, 7, 1, c.Endereco.CodigoMunicipio);
  campo(e, K::tcStr, "#1", "xCidadeObra", 1, 60, 1, c.Endereco.xMunicipio);
  campo(e, K::tcStr, "#1", "xUfObra", 1, 2, 1, c.Endereco.UF);
  campo(e, K::tcInt, "#1", "cPaisObra", 1, 10, 1, c.Endereco.CodigoPais);
  campo(e, K::tcStr, "#1", "xPaisObra", 1, 100, 1, c.Endereco.xPais);
  campo(e, K::tcStr, "#1", "numeroArt", 1, 12, 0, c.Art);
  campo(e, K::tcStr, "#1", "numeroCei", 1, 12, 0, c.nCei);
  campo(e, K::tcStr, "#1", "numeroProj", 1, 15, 0, c.nProj);
  campo(e, K::tcStr, "#1", "numeroMatri", 1, 15, 0, c.nMatri);
  return e;
}

// Once the carrier's document brings this group into being, every field in it is required. XML
// names are case-sensitive: the tag is xUfTrans although the field is xUFTrans, and LerResto
// depends on that spelling.
ZERUdOveRuzize::XmlElement TNFSeW_Infisc::GerarTransportadora() {
  const TDadosTransportadora& t = NFSe.Transportadora;
  XmlElement e = CriarElemento("transportadora");
  campo(e, K::tcStr, "#1", "xNomeTrans", 1, 100, 1, t.xNomeTrans);
  campo(e, K::tcStr, "#1", "xCpfCnpjTrans", 1, 14, 1, t.xCpfCnpjTrans);
  campo(e, K::tcStr, "#1", "xInscEstTrans", 1, 15, 1, t.xInscEstTrans);
  campo(e, K::tcStr, "#1", "xPlacaTrans", 1, 7, 1, t.xPlacaTrans);
  campo(e, K::tcStr, "#1", "xEndTrans", 1, 100, 1, t.xEndTrans);
  campo(e, K::tcInt, "#1", "cMunTrans", 1, 7, 1, t.cMunTrans);
  campo(e, K::tcStr, "#1", "xMunTrans", 1, 60, 1, t.xMunTrans);
  campo(e, K::tcStr, "#1", "xUfTrans", 1, 2, 1, t.xUFTrans);
  campo(e, K::tcInt, "#1", "cPaisTrans", 1, 4, 1, t.cPaisTrans);
  campo(e, K::tcStr, "#1", "xPaisTrans", 1, 100, 1, t.xPaisTrans);
  campo(e, K::tcStr, "#1", "vTipoFreteTrans", 1, 1, 1, FreteToStr(t.vTipoFreteTrans));
  return e;
}

// Builds one det: the service with its taxes and withholdings, then ISSST when there is
// substituted ISS, then the IBS/CBS group when asked for. indice counts from 0 and nItem from 1.
// The call also adds the item to the ISS sums, so it must run exactly once per item in a
// generation.
ZERUdOveRuzize::XmlElement TNFSeW_Infisc::GerarDet(std::size_t indice, bool ibscbs) {
  const TItemServicoCollectionItem& it = NFSe.Servico.ItemServico[indice];
  XmlElement det = CriarElemento("det");
  campo(det, K::tcStr, "#1", "nItem", 1, 2, 1, std::to_string(indice + 1));
  XmlElement s = CriarElemento("serv");
  campo(s, K::tcStr, "#1", "cServ", 1, 2, 1, it.CodServ);
  if (V101()) campo(s, K::tcStr, "#1", "cLCServ", 1, 2, 1, it.CodLCServ);
  // The service list item travels inside the description: "Limpeza" with item "7.10" is written as
  // "Limpeza (Class.: 7.10)".
  const std::string desc = it.ItemListaServico.empty() ? it.Descricao
                                                       : it.Descricao + " (Class.: " + it.ItemListaServico + ")";
  campo(s, K::tcStr, "#1", "xServ", 1, 12, 1, desc);
  if (V101()) {
    campo(s, K::tcStr, "#1", "localTributacao", 1, 4, 1, std::to_string(NFSe.Servico.MunicipioIncidencia));
    campo(s, K::tcStr, "#1", "localVerifResServ", 1, 4, 1, std::string("1"));
  }
  campo(s, K::tcStr, "#1", "uTrib", 1, 6, 1, it.Unidade);
  campo(s, K::tcDe2, "#1", "qTrib", 1, 15, 1, it.Quantidade);
  // The unit price is typed with four decimals in 1.01 and three in 1.00, while the other amounts
  // of the item use two.
  campo(s, V101() ? K::tcDe4 : K::tcDe3, "#1", "vUnit", 1, 15, 1, it.ValorUnitario);
  campo(s, K::tcDe2, "#1", "vServ", 1, 15, 0, it.ValorTotal);
  campo(s, K::tcDe2, "#1", "vDesc", 1, 15, 0, it.DescontoIncondicionado);
  if (V101()) campo(s, K::tcDe2, "#1", "vDed", 1, 15, 0, it.ValorDeducoes);
  // Makes base, rate and amount of the ISS required when either field marks the provider as
  // Simples Nacional, and optional otherwise.
  const int occIss = (NFSe.RegimeEspecialTributacao == TnfseRegimeEspecialTributacao::retSimplesNacional ||
                      NFSe.OptanteSimplesNacional == TnfseSimNao::snSim)
                         ? 1
                         : 0;
  // With substituted ISS the base is left out of the service; in 1.01 it appears in the ISSST
  // group as vBCST.
  if (it.ValorISSST == 0) campo(s, K::tcDe2, "#1", "vBCISS", 1, 15, occIss, it.BaseCalculo);
  campo(s, K::tcDe2, "#1", "pISS", 1, 15, occIss, it.Aliquota);
  campo(s, K::tcDe2, "#1", "vISS", 1, 15, occIss, it.ValorISS);
  // Every item is summed, whatever the ISS situation; GerarTotal later decides whether the sums
  // are used. Items with bases 100.00 and 200.00 and ISS 5.00 and 10.00 leave 300.00 and 15.00.
  FPdTotBCISS += it.BaseCalculo;
  FPdTotISS += it.ValorISS;
  campo(s, K::tcDe2, "#1", "pRed", 1, 15, 0, it.AliqReducao);
  campo(s, K::tcDe2, "#1", "vRed", 1, 15, 0, it.ValorReducao);
  // Shorthands for a required amount and a required label. In the lines below the comma operator
  // puts several calls under one if and runs them from left to right, which fixes the order of the
  // tags.
  auto v = [&](const char* tag, double x) { campo(s, K::tcDe2, "#1", tag, 1, 15, 1, x); };
  auto x = [&](const char* tag, const char* rotulo) { campo(s, K::tcStr, "#1", tag, 1, 100, 1, std::string(rotulo)); };
  // A withholding is written only when its amount is above zero. 1.01 states base, rate and
  // amount; 1.00 states the amount, preceded by a text label except for INSS. The tag names differ
  // too, vRetIR against vRetIRF for instance, and LerItens tries both.
  if (V101()) {
    if (it.ValorINSS > 0) v("vBCINSS", it.ValorBCINSS), v("pRetINSS", it.AliqRetINSS), v("vRetINSS", it.ValorINSS);
    if (it.ValorIRRF > 0) v("vBCRetIR", it.ValorBCRetIRRF), v("pRetIR", it.AliqRetIRRF), v("vRetIR", it.ValorIRRF);
    if (it.ValorCOFINS > 0)
      v("vBCCOFINS", it.ValorBCCOFINS), v("pRetCOFINS", it.AliqRetCOFINS), v("vRetCOFINS", it.ValorCOFINS);
    if (it.ValorCSLL > 0) v("vBCCSLL", it.ValorBCCSLL), v("pRetCSLL", it.AliqRetCSLL), v("vRetCSLL", it.ValorCSLL);
    if (it.ValorPIS > 0) v("vBCPISPASEP", it.ValorBCPIS), v("pRetPISPASEP", it.AliqRetPIS), v("vRetPISPASEP", it.ValorPIS);
  } else {
    if (it.ValorINSS > 0) v("vRetINSS", it.ValorINSS);
    if (it.ValorIRRF > 0) x("xRetIRF", "Retenção IRRF"), v("vRetIRF", it.ValorIRRF);
    if (it.ValorPIS > 0) x("xRetLei10833-PIS-PASEP", "Retenção PIS"), v("vRetLei10833-PIS-PASEP", it.ValorPIS);
    if (it.ValorCOFINS > 0) x("xRetLei10833-COFINS", "Retenção COFINS"), v("vRetLei10833-COFINS", it.ValorCOFINS);
    if (it.ValorCSLL > 0) x("xRetLei10833-CSLL", "Retenção CSLL"), v("vRetLei10833-CSLL", it.ValorCSLL);
  }
  campo(s, K::tcDe2, "#1", "totalAproxTribServ", 1, 15, 1, it.totalAproxTribServ);
  // The code comes from the values of the note, not from the item, and accompanies an item that
  // has PIS or COFINS withheld.
  if (V101() && (it.ValorPIS > 0 || it.ValorCOFINS > 0))
    campo(s, K::tcStr, "#1", "tpRetPisCofins", 1, 1, 1, tpRetPisCofinsToStr(NFSe.Servico.Valores.tribFed.tpRetPisCofins));
  campo(s, K::tcStr, "#1", "cNBS", 9, 9, 0, NFSe.Servico.CodigoNBS);
  det.append(s);
  if (it.ValorISSST > 0) {
    XmlElement st = CriarElemento("ISSST");
    if (V101()) {
      campo(st, K::tcDe2, "#1", "vRedBCST", 1, 15, 1, 0.0);
      campo(st, K::tcDe2, "#1", "vBCST", 1, 15, 0, it.BaseCalculo);
      campo(st, K::tcDe2, "#1", "pISSST", 1, 5, 0, it.AliqISSST);
    }
    campo(st, K::tcDe2, "#1", "vISSST", 1, 15, 0, it.ValorISSST);
    det.append(st);
  }
  // The data is the note's, so when the group is on, each det carries one built from the same
  // source.
  if (ibscbs) Anexar(det, GerarIBSCBSNacional(NFSe.IBSCBS));
  return det;
}

// Has to run after the last GerarDet, because the normal ISS base and amount come from the running
// sums. The other amounts are copied from the note's values and are not recalculated from the
// items.
ZERUdOveRuzize::XmlElement TNFSeW_Infisc::GerarTotal() {
  const TValores& v = NFSe.Servico.Valores;
  XmlElement e = CriarElemento("total");
  if (!V101()) campo(e, K::tcDe2, "#1", "vReemb", 1, 15, 1, 0.0);
  campo(e, K::tcDe2, "#1", "vServ", 1, 15, 0, v.ValorServicos);
  campo(e, K::tcDe2, "#1", "vDesc", 1, 15, 0, v.DescontoIncondicionado);
  if (!V101()) campo(e, K::tcDe2, "#1", "vOutro", 1, 15, 0, v.OutrosDescontos);
  campo(e, K::tcDe2, "#1", "vtNF", 1, 15, 1, v.ValorServicos);
  campo(e, K::tcDe2, "#1", "vtLiq", 1, 15, 1, v.ValorLiquidoNfse);
  campo(e, K::tcDe2, "#1", "totalAproxTrib", 1, 15, 0, v.totalAproxTrib);
  // Keeps an empty Ret group out of the document when none of the five taxes was withheld.
  if (v.ValorIr + v.ValorPis + v.ValorCofins + v.ValorCsll + v.ValorInss > 0) {
    XmlElement r = CriarElemento("Ret");
    // One row per withheld tax. The member pointer picks the amount out of TValores, so a single
    // loop serves the five rows, and the order of the rows is the order of the tags. etiqueta and
    // rotulo are used for 1.00 only, while tag is the same in both versions.
    struct InfiscRet {
      double TValores::*valor;
      const char *etiqueta, *rotulo, *tag;
    };
    static const InfiscRet kRet[] = {
        {&TValores::ValorIr, "xRetIRF", "Retenção IRRF", "vRetIR"},
        {&TValores::ValorPis, "xRetLei10833-PIS-PASEP", "Retenção PIS", "vRetPISPASEP"},
        {&TValores::ValorCofins, "xRetLei10833-COFINS", "Retenção COFINS", "vRetCOFINS"},
        {&TValores::ValorCsll, "xRetLei10833-CSLL", "Retenção CSLL", "vRetCSLL"},
        {&TValores::ValorInss, "xRetINSS", "Retenção INSS", "vRetINSS"},
    };
    for (const InfiscRet& k : kRet) {
      // The negated comparison skips zero and negative amounts, and NaN as well, since NaN > 0 is
      // false.
      if (!(v.*k.valor > 0)) continue;
      if (!V101()) campo(r, K::tcStr, "#1", k.etiqueta, 1, 100, 1, std::string(k.rotulo));
      campo(r, K::tcDe2, "#1", k.tag, 1, 15, 1, v.*k.valor);
    }
    e.append(r);
  }
  if (V101()) campo(e, K::tcDe2, "#1", "vtLiqFaturas", 1, 15, 0, v.ValorLiquidoNfse);
  XmlElement iss = CriarElemento("ISS");
  // Normal ISS takes the sums gathered from the items; withheld ISS takes the value of the
  // services as base and the withheld amount of the note. In any other situation the ISS element
  // is appended without fields.
  if (v.IssRetido == TnfseSituacaoTributaria::stNormal) {
    campo(iss, K::tcDe2, "#1", "vBCISS", 1, 15, 0, FPdTotBCISS);
    campo(iss, K::tcDe2, "#1", "vISS", 1, 15, 0, FPdTotISS);
  } else if (v.IssRetido == TnfseSituacaoTributaria::stRetencao) {
    campo(iss, K::tcDe2, "#1", "vBCSTISS", 1, 15, 0, v.ValorServicos);
    campo(iss, K::tcDe2, "#1", "vSTISS", 1, 15, 0, v.ValorIssRetido);
  }
  e.append(iss);
  return e;
}

}  // namespace orvane::dfe::nfse
