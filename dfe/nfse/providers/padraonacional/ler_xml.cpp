/*
 * Turns the text held in Arquivo, either national-layout XML or an INI, into the shared NFSe
 * model. Both entry points first settle tpXML, which tells an issued note from a bare DPS, and
 * then fill the model group by group. In XML the note's own data is read first and the DPS nested
 * in it second, because the DPS readers only complete, correct or reuse what the note already
 * gave. The INI path reads named sections through small lambdas and hands the tax reform's
 * sections to the base reader. Both paths end by deriving missing totals in money arithmetic.
 * Unknown codes and repeated XML groups raise EZAZiDFeException.
 */
#include "dfe/nfse/providers/padraonacional/ler_xml.h"

#include "core/currency.h"
#include "core/text.h"
#include <cstdio>

#include "dfe/common/errors.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/codes/paises.h"
#include "dfe/nfse/model/dinheiro.h"
#include "dfe/nfse/provider/provider.h"
#include "dfe/common/interchange/inivalues.h"

namespace orvane::dfe::nfse {

namespace {

using E = platform::dfe::XmlElement;

// Every group of the national layout is given once in its parent: a second copy (two
// takers, two values groups) says two things and refuses the document, naming it.
E pnrFilho(E e, std::string_view nome) {
  // An empty parent gives an empty child, so lookups can be chained, as in pnrFilho(pnrFilho(raiz,
  // "Nfse"), "infNFSe"), and tested once at the end. A caller can therefore pass an optional group
  // on without checking it first.
  if (!e) return {};
  const std::vector<E> v = e.children(nome);
  if (v.size() > 1)
    throw EZAZiDFeException("O grupo " + std::string(nome) + " de " + e.name() +
                            " aparece mais de uma vez; o leiaute o admite uma só vez.");
  return v.empty() ? E() : v.front();
}

// Drops a namespace prefix up to the first colon: "ns2:NFSe" gives "NFSe", and a name with no
// colon comes back whole.
std::string pnrLocal(const std::string& n) {
  const std::size_t c = n.find(':');
  return c == std::string::npos ? n : n.substr(c + 1);
}

// Keeps ASCII digits only, so an Id made of a letter prefix and a number is reduced to the number:
// "NFS123" gives "123". A text with no digit gives an empty string.
std::string pnrDigitos(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c >= '0' && c <= '9') r += c;
  return r;
}

// A code of the document: empty reads as the layout's default, a code the table does
// not hold refuses the whole document, naming where it stood.
template <class F>
auto pnrCodigo(const std::string& texto, const std::string& lugar, F conv) {
  // The converter reports through ok whether its table holds the text. Its return value is used
  // even when ok is false, provided the text is blank; that is how an absent element ends up with
  // the default.
  bool ok = true;
  auto v = conv(ok, texto);
  if (!ok && !core::trimControl(texto).empty())
    throw EZAZiDFeException("Código desconhecido em " + lugar + ": \"" + texto + "\"");
  return v;
}

}  // namespace

// Turns the configured line-break marker into CRLF. With no marker configured the text passes
// unchanged, which also keeps an empty search string away from replaceAll.
std::string TNFSeR_PadraoNacional::TrocarQuebra(const std::string& s) const {
  return quebraLinha_.empty() ? s : core::replaceAll(s, quebraLinha_, "\r\n");
}

// Cleans the text, parses it, chooses the reader by the root's name and then runs the steps that
// need a filled model. Blank input throws instead of returning false.
bool TNFSeR_PadraoNacional::LerXml() {
  if (core::trimControl(Arquivo).empty()) throw EZAZiDFeException("Arquivo xml não carregado.");
  CarregarIniParamsTab();
  // The platform's clean-up of line breaks and escaped markers the interface writes.
  std::string t = Arquivo;
  // These are plain text replacements made before the parse, so they apply to the whole document,
  // the layout between the tags as well as the field contents.
  for (const char* x : {"\r", "\n", "\t", "&#xD;", "&#xd;", "&#13;", "&amp;lt;", "&amp;gt;"}) t = core::replaceAll(t, x, "");
  // An HTML break without its closing tag is not well-formed XML, so it has to go before
  // CarregarDocumento runs. The semicolon keeps the pieces apart: "a<br>b" is read as "a;b".
  for (const char* x : {"<br >", "<br>", "</br>"}) t = core::replaceAll(t, x, ";");
  // CarregarDocumento takes no argument, so the cleaned text has to be back in Arquivo before the
  // call.
  Arquivo = t;
  platform::dfe::XmlDocument d = CarregarDocumento();
  E raiz = d.root();
  // The kind is the root element's own name, not a text found somewhere in it.
  const std::string nome = pnrLocal(raiz.name());
  // Two spellings of the root mean an issued note; any other root name is read as a DPS.
  tpXML = nome == "NFSe" || nome == "Nfse" ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
  NFSe.tpXML = tpXML;
  if (tpXML == TtpXML::txmlNFSe) {
    LerInfNfse(raiz);
    // The national key is the 50 digits of the note's Id: the public query's
    // link (and the DANFSe's QR code) carries it.
    if (NFSe.ChaveAcesso.empty()) NFSe.ChaveAcesso = NFSe.infNFSe.ID;
    LerCampoLink();
  } else {
    LerInfDps(raiz);
  }
  // This has to follow the branch above, since LerServico is what fills Discriminacao.
  LerItensDaDiscriminacao(NFSe.Servico.Discriminacao);
  return true;
}

// Reads what the interface wrote into the note, then the DPS nested in it, then fills the totals
// still at zero. The order matters: LerPrestador completes the provider copied from emit,
// LerServico reuses xTribNac, and LerValores needs the note's ISS and deduction amounts, so all of
// these must be in the model before LerInfDps is called.
void TNFSeR_PadraoNacional::LerInfNfse(E raiz) {
  E inf = pnrFilho(pnrFilho(raiz, "Nfse"), "infNFSe");
  // infNFSe may sit inside an Nfse element or directly under the root; the wrapped form is tried
  // first.
  if (!inf) inf = pnrFilho(raiz, "infNFSe");
  if (!inf) return;
  TinfNFSe& i = NFSe.infNFSe;
  i.ID = pnrDigitos(inf.attribute("Id"));
  i.xLocEmi = Texto(inf, "xLocEmi");
  i.xLocPrestacao = Texto(inf, "xLocPrestacao");
  i.nNFSe = Texto(inf, "nNFSe");
  i.cLocIncid = Inteiro(inf, "cLocIncid");
  i.xLocIncid = Texto(inf, "xLocIncid");
  i.xTribNac = Texto(inf, "xTribNac");
  i.xTribMun = Texto(inf, "xTribMun");
  i.xNBS = Texto(inf, "xNBS");
  i.verAplic = Texto(inf, "verAplic");
  i.ambGer = pnrCodigo(Texto(inf, "ambGer"), "ambGer", StrToambGer);
  i.tpEmis = pnrCodigo(Texto(inf, "tpEmis"), "tpEmis", StrTotpEmis);
  i.procEmi = pnrCodigo(Texto(inf, "procEmi"), "procEmi", StrToprocEmi);
  i.cStat = Inteiro(inf, "cStat");
  i.dhProc = DataHora(inf, "dhProc");
  i.nDFSe = Texto(inf, "nDFSe");
  NFSe.Servico.MunicipioIncidencia = i.cLocIncid;
  NFSe.Servico.xMunicipioIncidencia = i.xLocIncid;
  // Provisional: when the note carries a DPS with its infDPS, LerInfDps replaces this processing
  // time with the DPS's dhEmi.
  NFSe.DataEmissao = i.dhProc;

  if (E em = pnrFilho(inf, "emit")) {
    TDadosPessoa& p = i.emit;
    p.Identificacao.CpfCnpj = Texto(em, "CNPJ");
    if (p.Identificacao.CpfCnpj.empty()) p.Identificacao.CpfCnpj = Texto(em, "CPF");
    p.Identificacao.InscricaoMunicipal = Texto(em, "IM");
    p.RazaoSocial = Texto(em, "xNome");
    p.NomeFantasia = Texto(em, "xFant");
    E n = pnrFilho(em, "enderNac");
    p.Endereco.Endereco = Texto(n, "xLgr");
    p.Endereco.Numero = Texto(n, "nro");
    p.Endereco.Complemento = Texto(n, "xCpl");
    p.Endereco.Bairro = Texto(n, "xBairro");
    p.Endereco.CodigoMunicipio = Texto(n, "cMun");
    p.Endereco.UF = Texto(n, "UF");
    p.Endereco.CEP = Texto(n, "CEP");
    std::string uf, nome;
    // The municipality's name comes from the table, by code. The UF written in the XML wins, and
    // the table's UF only fills a blank one.
    if (!p.Endereco.CodigoMunicipio.empty()) {
      ObterNomeMunicipio(Inteiro(n, "cMun"), uf, nome);
      p.Endereco.xMunicipio = nome;
      if (p.Endereco.UF.empty()) p.Endereco.UF = uf;
    }
    p.Contato.Telefone = Texto(em, "fone");
    p.Contato.Email = Texto(em, "email");
    // The issuer is copied to the provider before the DPS is read. LerPrestador then finds these
    // fields filled and leaves most of them as they are.
    TDadosPrestador& pr = NFSe.Prestador;
    pr.IdentificacaoPrestador.CpfCnpj = p.Identificacao.CpfCnpj;
    pr.IdentificacaoPrestador.InscricaoMunicipal = p.Identificacao.InscricaoMunicipal;
    pr.RazaoSocial = p.RazaoSocial;
    pr.NomeFantasia = p.NomeFantasia;
    pr.Endereco = p.Endereco;
    pr.Contato = p.Contato;
  }

  TValores& v = NFSe.Servico.Valores;
  if (E vn = pnrFilho(inf, "valores")) {
    TValoresNfse& n = i.valores;
    n.vCalcDR = Decimal(vn, "vCalcDR");
    n.tpBM = Texto(vn, "tpBM");
    n.vCalcBM = Decimal(vn, "vCalcBM");
    n.BaseCalculo = Decimal(vn, "vBC");
    n.Aliquota = Decimal(vn, "pAliqAplic");
    n.ValorIss = Decimal(vn, "vISSQN");
    n.vTotalRet = Decimal(vn, "vTotalRet");
    n.ValorLiquidoNfse = Decimal(vn, "vLiq");
    NFSe.OutrasInformacoes = TrocarQuebra(Texto(vn, "xOutInf"));
    v.BaseCalculo = n.BaseCalculo;
    v.Aliquota = n.Aliquota;
    v.ValorIss = n.ValorIss;
    // Assumes for now that the whole ISS was withheld. LerValores settles it from tpRetISSQN when
    // the DPS has a tribMun group, setting it back to zero if the ISS was not withheld.
    v.ValorIssRetido = n.ValorIss;
    v.RetencoesFederais = n.vTotalRet;
    v.ValorLiquidoNfse = n.ValorLiquidoNfse;
  }
  // xOutInf is accepted in valores or directly in infNFSe, the first taking precedence. Both
  // assignments must come before LerInfDps, because LerSubstituicao and LerServico append to
  // OutrasInformacoes and a later assignment would erase their lines.
  if (NFSe.OutrasInformacoes.empty()) NFSe.OutrasInformacoes = TrocarQuebra(Texto(inf, "xOutInf"));
  // Whether the withheld total came from the interface: only then does it include the
  // withheld ISS that is taken out below.
  const bool totalDaNota = v.RetencoesFederais != 0;

  // totalDaNota is already fixed at this point. Testing it after RetencoesPorTipo has run below
  // would mistake a computed total for one the interface gave.
  if (E dps = pnrFilho(inf, "DPS")) LerInfDps(dps);
  NFSe.Numero = i.nNFSe;
  NFSe.CodigoVerificacao = i.ID;

  if (v.BaseCalculo == 0) v.BaseCalculo = i.valores.BaseCalculo;
  // A zero stands for "not given" in these totals, so only zeros are computed. The withholdings
  // come first because ValorLiquido subtracts them.
  if (v.RetencoesFederais == 0) v.RetencoesFederais = RetencoesPorTipo(v);
  if (v.ValorLiquidoNfse == 0) v.ValorLiquidoNfse = ValorLiquido(v);
  if (v.ValorTotalNotaFiscal == 0) v.ValorTotalNotaFiscal = TotalDaNota(v);
  // Example: a vTotalRet of 150.00 with 50.00 of withheld ISS leaves 100.00 as federal
  // withholdings. With ISS not withheld, ValorIssRetido is 0 and the 150.00 stands.
  if (totalDaNota) v.RetencoesFederais = (dinheiro(v.RetencoesFederais) - dinheiro(v.ValorIssRetido)).toDouble();

  LerIBSCBS(inf, i.IBSCBS);
  // When the reform's group names no place of incidence, the ISS one is used, code and name
  // together so that they stay a pair.
  if (i.IBSCBS.cLocalidadeIncid == 0) {
    i.IBSCBS.cLocalidadeIncid = i.cLocIncid;
    i.IBSCBS.xLocalidadeIncid = i.xLocIncid;
  }
  // The note gives the issuing municipality by name only, so its UF is borrowed from a party whose
  // municipality has exactly the same name. The loop does not stop at a match: if several parties
  // match, the last one in this list decides. With no match UFLocEmi is left alone.
  for (const TEndereco* e : {&NFSe.Emitente.Endereco, &NFSe.Prestador.Endereco, &NFSe.Tomador.Endereco,
                             &NFSe.Intermediario.Endereco})
    if (!i.xLocEmi.empty() && i.xLocEmi == e->xMunicipio) i.UFLocEmi = e->UF;
}

// Serves both a document whose root is the DPS and the DPS nested in a note; in the second case
// the model already holds the note's data. Without an infDPS nothing is changed.
void TNFSeR_PadraoNacional::LerInfDps(E dps) {
  E inf = pnrFilho(dps, "infDPS");
  if (!inf) return;
  NFSe.InfID.ID = pnrDigitos(inf.attribute("Id"));
  NFSe.DataEmissaoRps = NFSe.DataEmissao = DataHora(inf, "dhEmi");
  NFSe.verAplic = Texto(inf, "verAplic");
  NFSe.IdentificacaoRps.Serie = Texto(inf, "serie");
  NFSe.IdentificacaoRps.Numero = Texto(inf, "nDPS");
  NFSe.Competencia = Data(inf, "dCompet");
  NFSe.tpEmit = pnrCodigo(Texto(inf, "tpEmit"), "tpEmit", StrTotpEmit);
  // This converter has no ok flag, so unlike the codes around it the value does not pass through
  // pnrCodigo and is not refused here.
  NFSe.cMotivoEmisTI = StrTocMotivoEmisTI(Texto(inf, "cMotivoEmisTI"));
  NFSe.cLocEmi = Texto(inf, "cLocEmi");
  // The environment code is read with the provider's own yes/no conversion, hence the lambda:
  // pnrCodigo expects a plain callable, and StrToSimNao is called on provider_.
  NFSe.Producao =
      pnrCodigo(Texto(inf, "tpAmb"), "tpAmb", [&](bool& k, std::string_view t) {
        return provider_.StrToSimNao(k, t);
      });
  LerSubstituicao(pnrFilho(inf, "subst"));
  LerPrestador(pnrFilho(inf, "prest"));
  if (E t = pnrFilho(inf, "toma"))
    LerParte(t, NFSe.Tomador.IdentificacaoTomador, NFSe.Tomador.RazaoSocial, NFSe.Tomador.Endereco,
             NFSe.Tomador.Contato, true);
  if (E t = pnrFilho(inf, "interm"))
    LerParte(t, NFSe.Intermediario.Identificacao, NFSe.Intermediario.RazaoSocial, NFSe.Intermediario.Endereco,
             NFSe.Intermediario.Contato, true);
  // The service is read before the values, and each of these readers returns at once on an empty
  // group, so the calls need no test here.
  LerServico(pnrFilho(inf, "serv"));
  LerValores(pnrFilho(inf, "valores"));
  LerIBSCBSDPS(inf, NFSe.IBSCBS);
}

// Reads the replaced note's key and cuts its number out of it: 13 characters from position 23,
// counting from zero, so positions 23 to 35. The length test also keeps substr from throwing on a
// shorter key, for which the number is left empty.
void TNFSeR_PadraoNacional::LerSubstituicao(E no) {
  if (!no) return;
  NFSe.subst.chSubstda = Texto(no, "chSubstda");
  NFSe.subst.cMotivo = pnrCodigo(Texto(no, "cMotivo"), "cMotivo", StrTocMotivo);
  NFSe.subst.xMotivo = Texto(no, "xMotivo");
  // The NFS-e number inside the access key.
  NFSe.NfseSubstituida = NFSe.subst.chSubstda.size() > 23 ? NFSe.subst.chSubstda.substr(23, 13) : std::string();
  // Appended, not assigned, so that the note's own additional information stays in front of it.
  NFSe.OutrasInformacoes += "\r\nChave da NFSe Substituida: " + NFSe.subst.chSubstda;
}

// Completes the provider instead of replacing it: in an issued note the issuer's data is already
// there and has priority. In a bare DPS the fields start blank and all come from this group.
// CAEPF, the national address's municipality name and the tax regime are written regardless of
// what was there.
void TNFSeR_PadraoNacional::LerPrestador(E no) {
  if (!no) return;
  TDadosPrestador& p = NFSe.Prestador;
  TIdentificacao& id = p.IdentificacaoPrestador;
  // Writes only into a blank target; this is what gives the issuer's data priority over the DPS.
  auto seVazio = [](std::string& alvo, const std::string& v) {
    if (alvo.empty()) alvo = v;
  };
  if (id.CpfCnpj.empty()) {
    id.CpfCnpj = Texto(no, "CNPJ");
    if (id.CpfCnpj.empty()) id.CpfCnpj = Texto(no, "CPF");
  }
  // The identifications are alternatives tried in order: CNPJ, CPF, NIF, and last the code for
  // having no NIF. The NIF is looked at only when neither CNPJ nor CPF was found.
  if (id.CpfCnpj.empty()) id.Nif = Texto(no, "NIF");
  // Converted only when the element has text, so an absent cNaoNIF leaves the model's value
  // untouched instead of writing the converter's default.
  if (id.Nif.empty() && !Texto(no, "cNaoNIF").empty())
    id.cNaoNIF = pnrCodigo(Texto(no, "cNaoNIF"), "cNaoNIF", StrToNaoNIF);
  id.CAEPF = Texto(no, "CAEPF");
  seVazio(id.InscricaoMunicipal, Texto(no, "IM"));
  seVazio(p.RazaoSocial, Texto(no, "xNome"));
  seVazio(p.Contato.Telefone, Texto(no, "fone"));
  seVazio(p.Contato.Email, Texto(no, "email"));
  if (E end = pnrFilho(no, "end")) {
    TEndereco& d = p.Endereco;
    // A national address and a foreign one exclude each other: with endNac present, endExt is not
    // read. The street lines below belong to end itself and are shared by both forms.
    if (E n = pnrFilho(end, "endNac")) {
      seVazio(d.CodigoMunicipio, Texto(n, "cMun"));
      seVazio(d.CEP, Texto(n, "CEP"));
      std::string uf, nome;
      ObterNomeMunicipio(Inteiro(n, "cMun"), uf, nome);
      d.xMunicipio = nome;
      seVazio(d.UF, uf);
    } else if (E x = pnrFilho(end, "endExt")) {
      // The XML gives the country as two ISO letters while the model keeps a numeric code, so it
      // is converted here. Zero means that no country is known yet.
      if (d.CodigoPais == 0) d.CodigoPais = SiglaISO2ToCodPais(Texto(x, "cPais"));
      seVazio(d.CEP, Texto(x, "cEndPost"));
      seVazio(d.xMunicipio, Texto(x, "xCidade"));
      seVazio(d.UF, Texto(x, "xEstProvReg"));
    }
    seVazio(d.Endereco, Texto(end, "xLgr"));
    seVazio(d.Numero, Texto(end, "nro"));
    seVazio(d.Complemento, Texto(end, "xCpl"));
    seVazio(d.Bairro, Texto(end, "xBairro"));
  }
  // The tax regime is taken from the DPS alone; the issuer group of the note is not consulted for
  // it.
  if (E r = pnrFilho(no, "regTrib")) {
    NFSe.OptanteSN = pnrCodigo(Texto(r, "opSimpNac"), "opSimpNac", StrToOptanteSN);
    NFSe.RegimeApuracaoSN = pnrCodigo(Texto(r, "regApTribSN"), "regApTribSN", StrToRegimeApuracaoSN);
    NFSe.RegimeEspecialTributacao = pnrCodigo(
        Texto(r, "regEspTrib"), "regEspTrib", [&](bool& k, std::string_view t) {
          return provider_.StrToRegimeEspecialTributacao(k, t);
        });
  }
}

// Reads a taker, an intermediary or a deduction's supplier into the fields passed by reference.
// Unlike LerPrestador it overwrites them, as nothing else has filled these parties. With
// tabelaMunicipios false the table lookup is skipped, so a national address keeps its municipality
// code without a name or UF.
void TNFSeR_PadraoNacional::LerParte(E no, TIdentificacao& id, std::string& nome, TEndereco& d, TContato& c,
                                     bool tabelaMunicipios) {
  id.CpfCnpj = Texto(no, "CNPJ");
  if (id.CpfCnpj.empty()) id.CpfCnpj = Texto(no, "CPF");
  if (id.CpfCnpj.empty()) id.Nif = Texto(no, "NIF");
  // Runs whenever there is no NIF, even if a CNPJ or CPF was found; an absent element then yields
  // the converter's default.
  if (id.Nif.empty()) id.cNaoNIF = pnrCodigo(Texto(no, "cNaoNIF"), "cNaoNIF", StrToNaoNIF);
  id.CAEPF = Texto(no, "CAEPF");
  id.InscricaoMunicipal = Texto(no, "IM");
  nome = Texto(no, "xNome");
  c.Telefone = Texto(no, "fone");
  c.Email = Texto(no, "email");
  if (E end = pnrFilho(no, "end")) {
    if (E n = pnrFilho(end, "endNac")) {
      d.CodigoMunicipio = Texto(n, "cMun");
      d.CEP = Texto(n, "CEP");
      if (tabelaMunicipios) {
        std::string uf, x;
        ObterNomeMunicipio(Inteiro(n, "cMun"), uf, x);
        d.xMunicipio = x;
        if (d.UF.empty()) d.UF = uf;
      }
    } else if (E x = pnrFilho(end, "endExt")) {
      d.CodigoPais = SiglaISO2ToCodPais(Texto(x, "cPais"));
      d.CEP = Texto(x, "cEndPost");
      d.xMunicipio = Texto(x, "xCidade");
      d.UF = Texto(x, "xEstProvReg");
    }
    d.Endereco = Texto(end, "xLgr");
    d.Numero = Texto(end, "nro");
    d.Complemento = Texto(end, "xCpl");
    d.Bairro = Texto(end, "xBairro");
  }
}

// Address of a works site or an event, which is read without municipality and country codes. For a
// foreign site the postal code inside endExt replaces the CEP read just before. The caller has to
// supply the country if it needs one.
void TNFSeR_PadraoNacional::LerEnderecoSitio(E end, TEndereco& d) {
  if (!end) return;
  d.CEP = Texto(end, "CEP");
  if (E x = pnrFilho(end, "endExt")) {
    d.CEP = Texto(x, "cEndPost");
    d.xMunicipio = Texto(x, "xCidade");
    d.UF = Texto(x, "xEstProvReg");
  }
  d.Endereco = Texto(end, "xLgr");
  d.Numero = Texto(end, "nro");
  d.Complemento = Texto(end, "xCpl");
  d.Bairro = Texto(end, "xBairro");
}

void TNFSeR_PadraoNacional::LerServico(E no) {
  if (!no) return;
  TDadosServico& s = NFSe.Servico;
  if (E l = pnrFilho(no, "locPrest")) {
    s.CodigoMunicipio = Texto(l, "cLocPrestacao");
    s.CodigoPais = SiglaISO2ToCodPais(Texto(l, "cPaisPrestacao"));
    std::string uf, nome;
    ObterNomeMunicipio(Inteiro(l, "cLocPrestacao"), uf, nome);
    // Built as name/UF, for example "Curitiba/PR". If the lookup gives no name the text stays
    // empty, so a lone slash is not stored.
    s.MunicipioPrestacaoServico = nome.empty() ? std::string() : nome + "/" + uf;
  }
  if (E c = pnrFilho(no, "cServ")) {
    s.ItemListaServico = Texto(c, "cTribNac");
    // The note's own description of the national code is preferred; the table is consulted only
    // when there is none, as in a bare DPS. This works because LerInfNfse stores xTribNac before
    // it calls down to here.
    s.xItemListaServico =
        NFSe.infNFSe.xTribNac.empty() ? ObterDescricaoServico(s.ItemListaServico) : NFSe.infNFSe.xTribNac;
    s.CodigoTributacaoMunicipio = Texto(c, "cTribMun");
    s.Discriminacao = TrocarQuebra(Texto(c, "xDescServ"));
    s.CodigoNBS = Texto(c, "cNBS");
    s.CodigoInterContr = Texto(c, "cIntContrib");
  }
  if (E x = pnrFilho(no, "comExt")) {
    TComExterior& c = s.comExt;
    c.mdPrestacao = pnrCodigo(Texto(x, "mdPrestacao"), "mdPrestacao", StrTomdPrestacao);
    c.vincPrest = pnrCodigo(Texto(x, "vincPrest"), "vincPrest", StrTovincPrest);
    c.tpMoeda = Inteiro(x, "tpMoeda");
    c.vServMoeda = Decimal(x, "vServMoeda");
    c.mecAFComexP = pnrCodigo(Texto(x, "mecAFComexP"), "mecAFComexP", StrTomecAFComexP);
    c.mecAFComexT = pnrCodigo(Texto(x, "mecAFComexT"), "mecAFComexT", StrTomecAFComexT);
    c.movTempBens = pnrCodigo(Texto(x, "movTempBens"), "movTempBens", StrToMovTempBens);
    c.nDI = Texto(x, "nDI");
    c.nRE = Texto(x, "nRE");
    c.mdic = Inteiro(x, "mdic");
  }
  if (E x = pnrFilho(no, "lsadppu")) {
    s.Locacao.categ = pnrCodigo(Texto(x, "categ"), "categ", StrTocateg);
    s.Locacao.objeto = pnrCodigo(Texto(x, "objeto"), "objeto", StrToobjeto);
    s.Locacao.extensao = Texto(x, "extensao");
    s.Locacao.nPostes = Inteiro(x, "nPostes");
  }
  if (E x = pnrFilho(no, "obra")) {
    NFSe.ConstrucaoCivil.CodigoObra = Texto(x, "cObra");
    NFSe.ConstrucaoCivil.inscImobFisc = Texto(x, "inscImobFisc");
    TEndereco& sitio = NFSe.ConstrucaoCivil.Endereco;
    E end = pnrFilho(x, "end");
    // LerEnderecoSitio leaves the country out, and the test below relies on s.CodigoPais, which
    // locPrest set earlier in this method. Keep locPrest ahead of this group.
    LerEnderecoSitio(end, sitio);
    // A works site abroad carries no country of its own; the works is where the service
    // was rendered, so its country is the country of rendering. Without it the site would
    // be written back as a Brazilian CEP.
    if (end && pnrFilho(end, "endExt") && s.CodigoPais != 0 && s.CodigoPais != 1058) sitio.CodigoPais = s.CodigoPais;
  }
  if (E x = pnrFilho(no, "atvEvento")) {
    s.Evento.xNome = Texto(x, "xNome");
    s.Evento.dtIni = Data(x, "dtIni");
    s.Evento.dtFim = Data(x, "dtFim");
    s.Evento.idAtvEvt = Texto(x, "idAtvEvt");
    LerEnderecoSitio(pnrFilho(x, "end"), s.Evento.Endereco);
  }
  if (E x = pnrFilho(no, "explRod")) {
    TExplRod& r = s.ExplRod;
    r.categVeic = pnrCodigo(Texto(x, "categVeic"), "categVeic", StrTocategVeic);
    r.nEixos = Inteiro(x, "nEixos");
    r.rodagem = pnrCodigo(Texto(x, "rodagem"), "rodagem", StrTorodagem);
    r.sentido = Texto(x, "sentido");
    r.placa = Texto(x, "placa");
    r.codAcessoPed = Texto(x, "codAcessoPed");
    r.codContrato = Texto(x, "codContrato");
  }
  if (E x = pnrFilho(no, "infoCompl")) {
    TinfoCompl& i = s.infoCompl;
    i.idDocTec = Texto(x, "idDocTec");
    i.docRef = Texto(x, "docRef");
    i.xPed = Texto(x, "xPed");
    if (E g = pnrFilho(x, "gItemPed")) {
      // The repetitions are collected, under the limit kMaxRepeticoes, before the old list is
      // cleared, so an exception while collecting leaves the list as it was.
      const std::vector<E> itens = Repetidos(g, "xItemPed", leitura::kMaxRepeticoes);
      i.gItemPed.Clear();
      for (E it : itens) i.gItemPed.New().xItemPed = core::trimControl(it.text());
    }
    i.xInfComp = TrocarQuebra(Texto(x, "xInfComp"));
    NFSe.OutrasInformacoes += "\r\n" + i.xInfComp;
  }
}

// Reads prices, deductions and taxes of the DPS. It also copies the tax amounts into the flat
// fields of TValores, which RetencoesPorTipo and ValorLiquido use later, so it must run before
// those totals are derived.
void TNFSeR_PadraoNacional::LerValores(E no) {
  if (!no) return;
  TValores& v = NFSe.Servico.Valores;
  if (E p = pnrFilho(no, "vServPrest")) {
    v.ValorRecebido = Decimal(p, "vReceb");
    v.ValorServicos = Decimal(p, "vServ");
  }
  if (E d = pnrFilho(no, "vDescCondIncond")) {
    v.DescontoIncondicionado = Decimal(d, "vDescIncond");
    v.DescontoCondicionado = Decimal(d, "vDescCond");
  }
  if (E d = pnrFilho(no, "vDedRed")) {
    v.AliquotaDeducoes = Decimal(d, "pDR");
    v.ValorDeducoes = Decimal(d, "vDR");
    if (E docs = pnrFilho(d, "documentos")) {
      const std::vector<E> lista = Repetidos(docs, "docDedRed", leitura::kMaxRepeticoes);
      v.DocDeducao.Clear();
      for (E x : lista) {
        TDocDeducaoCollectionItem& i = v.DocDeducao.New();
        i.chNFSe = Texto(x, "chNFSe");
        i.chNFe = Texto(x, "chNFe");
        if (E m = pnrFilho(x, "NFSeMun")) {
          i.NFSeMun.cMunNFSeMun = Texto(m, "cMunNFSeMun");
          i.NFSeMun.nNFSeMun = Texto(m, "nNFSeMun");
          i.NFSeMun.cVerifNFSeMun = Texto(m, "cVerifNFSeMun");
        }
        if (E m = pnrFilho(x, "NFNFS")) {
          i.NFNFS.nNFS = Texto(m, "nNFS");
          i.NFNFS.modNFS = Texto(m, "modNFS");
          i.NFNFS.serieNFS = Texto(m, "serieNFS");
        }
        i.nDocFisc = Texto(x, "nDocFisc");
        i.nDoc = Texto(x, "nDoc");
        i.tpDedRed = pnrCodigo(Texto(x, "tpDedRed"), "tpDedRed",
                               [&](bool& k, std::string_view t) {
                                 return provider_.StrTotpDedRed(k, t);
                               });
        i.xDescOutDed = Texto(x, "xDescOutDed");
        i.dtEmiDoc = Data(x, "dtEmiDoc");
        i.vDedutivelRedutivel = Decimal(x, "vDedutivelRedutivel");
        i.vDeducaoReducao = Decimal(x, "vDeducaoReducao");
        // The supplier is read without the municipality table, so its address holds only what the
        // document says.
        if (E f = pnrFilho(x, "fornec"))
          LerParte(f, i.fornec.Identificacao, i.fornec.RazaoSocial, i.fornec.Endereco, i.fornec.Contato, false);
      }
    }
  }
  // The DPS may state the deduction only as a percentage or through documents. The amount
  // calculated in the note then stands in for it: with vDR at 0 and vCalcDR at 80.00,
  // ValorDeducoes becomes 80.00.
  if (v.ValorDeducoes == 0 && NFSe.infNFSe.valores.vCalcDR > 0) v.ValorDeducoes = NFSe.infNFSe.valores.vCalcDR;
  // If trib is missing it is an empty element, and the three groups looked up in it below are
  // skipped as well.
  E trib = pnrFilho(no, "trib");
  if (E m = pnrFilho(trib, "tribMun")) {
    TtribMun& t = v.tribMun;
    t.tribISSQN = pnrCodigo(Texto(m, "tribISSQN"), "tribISSQN", StrTotribISSQN);
    t.cPaisResult = SiglaISO2ToCodPais(Texto(m, "cPaisResult"));
    if (E b = pnrFilho(m, "BM")) {
      t.nBM = Texto(b, "nBM");
      t.vRedBCBM = Decimal(b, "vRedBCBM");
      t.pRedBCBM = Decimal(b, "pRedBCBM");
    }
    if (E s = pnrFilho(m, "exigSusp")) {
      t.tpSusp = pnrCodigo(Texto(s, "tpSusp"), "tpSusp", StrTotpSusp);
      t.nProcesso = Texto(s, "nProcesso");
    }
    t.tpImunidade = pnrCodigo(Texto(m, "tpImunidade"), "tpImunidade", StrTotpImunidade);
    t.tpRetISSQN = pnrCodigo(Texto(m, "tpRetISSQN"), "tpRetISSQN", StrTotpRetISSQN);
    t.pAliq = Decimal(m, "pAliq");
    // Every value other than trNaoRetido counts as withheld. The amount is the ISS of the note,
    // since the DPS group has only a rate: with vISSQN at 50.00, a withheld ISS stores 50.00 and
    // one not withheld stores 0.
    if (t.tpRetISSQN != TtpRetISSQN::trNaoRetido) {
      v.IssRetido = TnfseSituacaoTributaria::stRetencao;
      v.ValorIssRetido = NFSe.infNFSe.valores.ValorIss;
    } else {
      v.IssRetido = TnfseSituacaoTributaria::stNormal;
      v.ValorIssRetido = 0;
    }
  }
  if (E f = pnrFilho(trib, "tribFed")) {
    TtribFed& t = v.tribFed;
    if (E p = pnrFilho(f, "piscofins")) {
      t.CST = pnrCodigo(Texto(p, "CST"), "CST", StrToCST);
      t.vBCPisCofins = Decimal(p, "vBCPisCofins");
      t.pAliqPis = Decimal(p, "pAliqPis");
      t.pAliqCofins = Decimal(p, "pAliqCofins");
      t.vPis = Decimal(p, "vPis");
      t.vCofins = Decimal(p, "vCofins");
      t.tpRetPisCofins = pnrCodigo(Texto(p, "tpRetPisCofins"), "tpRetPisCofins", StrTotpRetPisCofins);
      // RetencoesPorTipo adds up the flat fields, not tribFed, so these copies are needed for PIS
      // and COFINS to count; the same holds for the three amounts copied after this group.
      v.ValorPis = t.vPis;
      v.ValorCofins = t.vCofins;
    }
    t.vRetCP = Decimal(f, "vRetCP");
    t.vRetIRRF = Decimal(f, "vRetIRRF");
    t.vRetCSLL = Decimal(f, "vRetCSLL");
    v.ValorInss = t.vRetCP;
    v.ValorIr = t.vRetIRRF;
    v.ValorCsll = t.vRetCSLL;
  }
  if (E t = pnrFilho(trib, "totTrib")) {
    TtotTrib& x = v.totTrib;
    if (E g = pnrFilho(t, "vTotTrib")) {
      x.vTotTribFed = Decimal(g, "vTotTribFed");
      x.vTotTribEst = Decimal(g, "vTotTribEst");
      x.vTotTribMun = Decimal(g, "vTotTribMun");
    }
    if (E g = pnrFilho(t, "pTotTrib")) {
      x.pTotTribFed = Decimal(g, "pTotTribFed");
      x.pTotTribEst = Decimal(g, "pTotTribEst");
      x.pTotTribMun = Decimal(g, "pTotTribMun");
    }
    x.pTotTribSN = Decimal(t, "pTotTribSN");
    const std::string ind = Texto(t, "indTotTrib");
    // An absent indicator is set to indSim here and does not go through the converter, so the
    // default does not depend on what the table returns for empty text.
    x.indTotTrib = ind.empty() ? TindTotTrib::indSim
                                : pnrCodigo(ind, "indTotTrib", StrToindTotTrib);
  }
}

}  // namespace orvane::dfe::nfse

// ---------------- INI interchange ----------------

namespace orvane::dfe::nfse {

// The withholdings, the net value and the note's total are worked in money, not in
// binary fractions (0,10 and 0,20 withheld are 0,30).
double TNFSeR_PadraoNacional::RetencoesPorTipo(const TValores& v) {
  // INSS and IR count in full; PIS, COFINS and CSLL count only as far as tpRetPisCofins says they
  // were withheld. Example: INSS 11.00, IR 1.50, PIS 0.65, COFINS 3.00 and CSLL 1.00 give 16.15
  // when PIS and COFINS are withheld, and 12.50 when none of the three is.
  core::Currency r = dinheiro(v.ValorInss) + dinheiro(v.ValorIr);
  const core::Currency pis = dinheiro(v.ValorPis), cofins = dinheiro(v.ValorCofins), csll = dinheiro(v.ValorCsll);
  using T = TtpRetPisCofins;
  switch (v.tribFed.tpRetPisCofins) {
    case T::trpiscofinscsllNaoRetido: break;
    case T::trPisRetidoCofinsCsllNaoRetido: r += pis; break;
    case T::trCofinsRetidoPisCsllNaoRetido: r += cofins; break;
    case T::trCsllRetidoPisCofinsNaoRetido: r += csll; break;
    case T::trpiscofinsRetidocsllNaoRetido: r += pis + cofins; break;
    case T::trCofinsCsllRetidoPisNaoRetido: r += cofins + csll; break;
    case T::trPisCsllRetidoCofinsNaoRetido: r += pis + csll; break;
    // Any value not listed above counts all three as withheld; with the amounts of the example the
    // result is 17.15. A new enum value would land here until it gets its own case.
    default: r += pis + cofins + csll; break;
  }
  return r.toDouble();
}

// What is left to be paid: services less withholdings and both discounts. RetencoesFederais is
// used as it stands, so it must be settled before the call. Example: 1000.00 less 61.50 federal,
// 50.00 ISS and 10.00 of discount gives 878.50.
double TNFSeR_PadraoNacional::ValorLiquido(const TValores& v) {
  return (dinheiro(v.ValorServicos) - dinheiro(v.RetencoesFederais) - dinheiro(v.OutrasRetencoes) -
          dinheiro(v.ValorIssRetido) - dinheiro(v.DescontoIncondicionado) - dinheiro(v.DescontoCondicionado))
      .toDouble();
}

// Only the discounts reduce the note's total; withheld taxes do not, since they are part of the
// price. Example: services of 1000.00 with discounts of 10.00 and 5.00 give 985.00.
double TNFSeR_PadraoNacional::TotalDaNota(const TValores& v) {
  return (dinheiro(v.ValorServicos) - dinheiro(v.DescontoCondicionado) - dinheiro(v.DescontoIncondicionado)).toDouble();
}

// Counterpart of LerXml for INI text. A text lacking a bracket or an equals sign is refused before
// parsing, so a file of another kind is not taken for an INI with no sections.
bool TNFSeR_PadraoNacional::LerIni() {
  if (Arquivo.find('[') == std::string::npos || Arquivo.find(']') == std::string::npos ||
      Arquivo.find('=') == std::string::npos)
    throw EZAZiDFeException("String INI informada não é válida.");
  // Has to be set before LerIniNacional, where TrocarQuebra uses it on the free texts.
  quebraLinha_ = provider_.ConfigGeral().QuebradeLinha;
  // Text that is not valid UTF-8 is taken as Windows-1252 and converted, so accented letters reach
  // the model as UTF-8 in both cases.
  const TIniFile ini = TIniFile::fromText(core::isValidUtf8(Arquivo) ? Arquivo : core::cp1252ToUtf8(Arquivo), true, true);
  FpTipoXML = ini.ReadString("IdentificacaoNFSe", "TipoXML", "");
  // Exactly "NFSE": another letter case reads as a DPS.
  tpXML = FpTipoXML == "NFSE" ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
  NFSe.tpXML = tpXML;
  LerIniNacional(ini, tpXML == TtpXML::txmlNFSe);
  return true;
}

// Reads the issuer of an issued note and copies it whole to the provider. It must run before the
// Prestador section is read, because that section is meant to have the last word on the provider's
// fields.
void TNFSeR_PadraoNacional::LerINIEmitente(const TIniFile& ini) {
  const char* s = "Emitente";
  if (!ini.HasSection(s)) return;
  TDadosPessoa& e = NFSe.infNFSe.emit;
  const std::string cnpj = ini.ReadString(s, "CNPJ", "");
  // CNPJCPF is the preferred key; the value of the CNPJ key is passed as its default and is used
  // when CNPJCPF is absent.
  e.Identificacao.CpfCnpj = ini.ReadString(s, "CNPJCPF", cnpj);
  e.Identificacao.InscricaoMunicipal = ini.ReadString(s, "InscricaoMunicipal", "");
  e.RazaoSocial = ini.ReadString(s, "RazaoSocial", "");
  e.NomeFantasia = ini.ReadString(s, "NomeFantasia", "");
  e.Endereco.Endereco = ini.ReadString(s, "Logradouro", "");
  e.Endereco.Numero = ini.ReadString(s, "Numero", "");
  e.Endereco.Complemento = ini.ReadString(s, "Complemento", "");
  e.Endereco.Bairro = ini.ReadString(s, "Bairro", "");
  e.Endereco.CodigoMunicipio = ini.ReadString(s, "CodigoMunicipio", "");
  e.Endereco.CEP = ini.ReadString(s, "CEP", "");
  e.Endereco.UF = ini.ReadString(s, "UF", "");
  std::string uf, nome;
  ObterNomeMunicipio(interchange::ini::integerAt(ini, s, "CodigoMunicipio", 0), uf, nome);
  e.Endereco.xMunicipio = nome;
  e.Contato.Telefone = ini.ReadString(s, "Telefone", "");
  e.Contato.Email = ini.ReadString(s, "Email", "");
  TDadosPrestador& p = NFSe.Prestador;
  p.IdentificacaoPrestador.CpfCnpj = e.Identificacao.CpfCnpj;
  p.IdentificacaoPrestador.InscricaoMunicipal = e.Identificacao.InscricaoMunicipal;
  p.RazaoSocial = e.RazaoSocial;
  p.NomeFantasia = e.NomeFantasia;
  p.Endereco = e.Endereco;
  p.Contato = e.Contato;
}

// Maps each INI section to its part of the model; an absent section leaves its part untouched.
// With nfse true it also reads the sections written for the issued note and derives the totals at
// the end. Several lambdas capture the INI and the model by reference and are valid only during
// this call.
void TNFSeR_PadraoNacional::LerIniNacional(const TIniFile& ini, bool nfse) {
  auto txt = [&](const char* s, const char* k, const char* def = "") { return ini.ReadString(s, k, def); };
  // Names the place in error messages, in the form "[tribMun] tribISSQN".
  auto lugar = [](const std::string& s, const char* k) { return "[" + s + "] " + k; };
  // A code the INI gives must be one of its table; a missing key takes the default.
  auto codigo = [&](const std::string& s, const char* k, const char* def, auto conv) {
    if (!ini.HasKey(s, k)) {
      // The default is converted without a check, so an empty def is allowed: it gives whatever
      // the converter returns for empty text.
      bool ok = true;
      return conv(ok, std::string_view(def));
    }
    return pnrCodigo(ini.ReadString(s, k, def), lugar(s, k), conv);
  };
  // The section and key go along with the text so that a number that cannot be read can be
  // reported with its place.
  auto dec = [&](const char* s, const char* k) { return leitura::Decimal(txt(s, k), "[" + std::string(s) + "] " + k); };
  auto inteiro = [&](const char* s, const char* k) { return interchange::ini::integerAt(ini, s, k); };
  TValores& v = NFSe.Servico.Valores;
  TinfNFSe& i = NFSe.infNFSe;

  // The condition tests nfse too, so in a DPS this section contributes nothing to the note's
  // identification even though it exists, TipoXML being read from it.
  if (const char* s = "IdentificacaoNFSe"; nfse && ini.HasSection(s)) {
    // The Id is taken as written, whereas the XML reading keeps only its digits. CodigoVerificacao
    // receives the same text below.
    i.ID = txt(s, "Id");
    i.xLocEmi = txt(s, "xLocEmi");
    i.xLocPrestacao = txt(s, "xLocPrestacao");
    i.nNFSe = txt(s, "nNFSe");
    i.cLocIncid = inteiro(s, "cLocIncid");
    i.xLocIncid = txt(s, "xLocIncid");
    i.xTribNac = txt(s, "xTribNac");
    i.xTribMun = txt(s, "xTribMun");
    i.xNBS = txt(s, "xNBS");
    i.verAplic = txt(s, "verAplic");
    i.ambGer = codigo(s, "ambGer", "", StrToambGer);
    i.tpEmis = codigo(s, "tpEmis", "", StrTotpEmis);
    i.procEmi = codigo(s, "procEmi", "", StrToprocEmi);
    i.cStat = inteiro(s, "cStat");
    i.dhProc = DataIni(txt(s, "dhProc"), "[IdentificacaoNFSe] dhProc");
    i.nDFSe = txt(s, "nDFSe");
    NFSe.Servico.MunicipioIncidencia = i.cLocIncid;
    NFSe.Servico.xMunicipioIncidencia = i.xLocIncid;
    NFSe.Numero = i.nNFSe;
    NFSe.CodigoVerificacao = i.ID;
  }
  // Reads the note's values and lends them to the service's values. It is called from two places,
  // one for a note and one for a DPS, which exclude each other through nfse, so it runs once per
  // reading.
  auto valoresNFSe = [&] {
    const char* s = "ValoresNFSe";
    if (!ini.HasSection(s)) return;
    TValoresNfse& n = i.valores;
    n.vCalcDR = dec(s, "vCalcDR");
    n.vCalcBM = dec(s, "vCalcBM");
    n.BaseCalculo = dec(s, "vBC");
    n.Aliquota = dec(s, "pAliqAplic");
    n.ValorIss = dec(s, "vISSQN");
    n.vTotalRet = dec(s, "vTotalRet");
    n.ValorLiquidoNfse = dec(s, "vLiq");
    const std::string bm = core::trimControl(txt(s, "tpBM"));
    // The text and its converted code are kept side by side. A blank tpBM changes neither of them.
    if (!bm.empty()) {
      n.tpBM = bm;
      v.tribMun.tpBM = pnrCodigo(bm, lugar(s, "tpBM"), StrTotpBM);
    }
    // Tested by key and not by content: a key that is present but empty clears the text, and an
    // absent one leaves it.
    if (ini.HasKey(s, "xOutInf")) NFSe.OutrasInformacoes = TrocarQuebra(txt(s, "xOutInf"));
    // From here on only zeros are filled, so a value already in the model is not replaced by the
    // note's.
    if (v.BaseCalculo == 0) v.BaseCalculo = n.BaseCalculo;
    if (v.Aliquota == 0) v.Aliquota = n.Aliquota;
    if (v.ValorIss == 0) v.ValorIss = n.ValorIss;
    if (v.ValorIssRetido == 0) v.ValorIssRetido = n.ValorIss;
    if (v.RetencoesFederais == 0) v.RetencoesFederais = n.vTotalRet;
    if (v.ValorLiquidoNfse == 0) v.ValorLiquidoNfse = n.ValorLiquidoNfse;
  };
  if (nfse) {
    LerINIEmitente(ini);
    valoresNFSe();
  }

  if (const char* s = "IdentificacaoRps"; ini.HasSection(s)) {
    NFSe.IdentificacaoRps.Numero = txt(s, "Numero", "0");
    NFSe.IdentificacaoRps.Serie = txt(s, "Serie", "0");
    // DataEmissao is preferred and DataEmissaoRPS is the fallback. The chosen key is kept because
    // it also has to appear in the error message if the date is invalid.
    const char* chave = txt(s, "DataEmissao").empty() ? "DataEmissaoRPS" : "DataEmissao";
    // With neither date given, both model fields keep the value they had.
    if (const std::string d = txt(s, chave); !d.empty())
      NFSe.DataEmissao = NFSe.DataEmissaoRps = DataIni(d, std::string("[IdentificacaoRps] ") + chave);
    if (!txt(s, "Competencia").empty())
      NFSe.Competencia = DataIni(txt(s, "Competencia"), "[IdentificacaoRps] Competencia");
    NFSe.verAplic = txt(s, "verAplic", "ZAZiNFSeX-1.00");
    NFSe.tpEmit = codigo(s, "tpEmit", "1", StrTotpEmit);
    NFSe.cLocEmi = txt(s, "cLocEmi");
    NFSe.cMotivoEmisTI = StrTocMotivoEmisTI(txt(s, "cMotivoEmisTI"));
  }
  if (const char* s = "NFSeSubstituicao"; ini.HasSection(s)) {
    NFSe.subst.chSubstda = txt(s, "chSubstda");
    NFSe.subst.cMotivo = codigo(s, "cMotivo", "", StrTocMotivo);
    NFSe.subst.xMotivo = txt(s, "xMotivo");
  }
  // Common reading for provider, taker, intermediary and supplier. Each caller reads CpfCnpj
  // itself, as its keys differ. A missing key empties the field, so a Prestador section replaces
  // the address and contact copied from Emitente field by field; the trade name is not read here
  // and stays.
  auto pessoa = [&](const char* s, TIdentificacao& id, std::string& nome, TEndereco& e, TContato& c) {
    id.InscricaoMunicipal = txt(s, "InscricaoMunicipal");
    id.Nif = txt(s, "NIF");
    id.cNaoNIF = codigo(s, "cNaoNIF", "0", StrToNaoNIF);
    id.CAEPF = txt(s, "CAEPF");
    nome = txt(s, "RazaoSocial");
    e.CodigoMunicipio = txt(s, "CodigoMunicipio");
    e.CEP = txt(s, "CEP");
    e.CodigoPais = inteiro(s, "CodigoPais");
    e.xMunicipio = txt(s, "xMunicipio");
    e.UF = txt(s, "UF");
    e.Endereco = txt(s, "Logradouro");
    e.Numero = txt(s, "Numero");
    e.Complemento = txt(s, "Complemento");
    e.Bairro = txt(s, "Bairro");
    c.Telefone = txt(s, "Telefone");
    c.Email = txt(s, "Email");
  };
  if (const char* s = "Prestador"; ini.HasSection(s)) {
    TDadosPrestador& p = NFSe.Prestador;
    const std::string cnpj = txt(s, "CNPJ");
    p.IdentificacaoPrestador.CpfCnpj = ini.ReadString(s, "CNPJCPF", cnpj);
    pessoa(s, p.IdentificacaoPrestador, p.RazaoSocial, p.Endereco, p.Contato);
    NFSe.OptanteSN = codigo(s, "opSimpNac", "2", StrToOptanteSN);
    // An empty key is skipped, so RegimeApuracaoSN keeps the model's value and no default is
    // forced on it.
    if (!txt(s, "RegimeApuracaoSN").empty())
        NFSe.RegimeApuracaoSN = codigo(s, "RegimeApuracaoSN", "", StrToRegimeApuracaoSN);
    const auto regEspTrib = [&](bool& k, std::string_view t) { return provider_.StrToRegimeEspecialTributacao(k, t); };
    // RegimeEspTrib wins whenever its key exists, even with Regime present; without it Regime is
    // read, and with neither the code is "0".
    NFSe.RegimeEspecialTributacao = ini.HasKey(s, "RegimeEspTrib")
                                        ? codigo(s, "RegimeEspTrib", "", regEspTrib)
                                        : codigo(s, "Regime", "0", regEspTrib);
  }
  if (const char* s = "Tomador"; ini.HasSection(s)) {
    TDadosTomador& t = NFSe.Tomador;
    t.IdentificacaoTomador.CpfCnpj = txt(s, "CNPJCPF");
    pessoa(s, t.IdentificacaoTomador, t.RazaoSocial, t.Endereco, t.Contato);
  }
  if (const char* s = "Intermediario"; ini.HasSection(s)) {
    TDadosIntermediario& t = NFSe.Intermediario;
    t.Identificacao.CpfCnpj = txt(s, "CNPJCPF");
    pessoa(s, t.Identificacao, t.RazaoSocial, t.Endereco, t.Contato);
  }
  if (const char* s = "Servico"; ini.HasSection(s)) {
    TDadosServico& d = NFSe.Servico;
    d.CodigoMunicipio = txt(s, "CodigoMunicipio");
    d.CodigoPais = inteiro(s, "CodigoPais");
    d.ItemListaServico = txt(s, "ItemListaServico");
    d.CodigoTributacaoMunicipio = txt(s, "CodigoTributacaoMunicipio");
    d.Discriminacao = TrocarQuebra(txt(s, "Discriminacao"));
    d.CodigoNBS = txt(s, "CodigoNBS");
    d.CodigoInterContr = txt(s, "CodigoInterContr");
  }
  if (const char* s = "ComercioExterior"; ini.HasSection(s)) {
    TComExterior& c = NFSe.Servico.comExt;
    c.mdPrestacao = codigo(s, "mdPrestacao", "0", StrTomdPrestacao);
    c.vincPrest = codigo(s, "vincPrest", "0", StrTovincPrest);
    c.tpMoeda = inteiro(s, "tpMoeda");
    // Read with "0" as default instead of through dec, so an absent key gives the text of a zero
    // and not an empty text.
    c.vServMoeda = leitura::Decimal(txt(s, "vServMoeda", "0"), "[" + std::string(s) + "] vServMoeda");
    c.mecAFComexP = codigo(s, "mecAFComexP", "00", StrTomecAFComexP);
    c.mecAFComexT = codigo(s, "mecAFComexT", "00", StrTomecAFComexT);
    c.movTempBens = codigo(s, "movTempBens", "00", StrToMovTempBens);
    c.nDI = txt(s, "nDI");
    c.nRE = txt(s, "nRE");
    c.mdic = inteiro(s, "mdic");
  }
  if (const char* s = "LocacaoSubLocacao"; ini.HasSection(s)) {
    TLocacao& l = NFSe.Servico.Locacao;
    l.categ = codigo(s, "categ", "1", StrTocateg);
    l.objeto = codigo(s, "objeto", "1", StrToobjeto);
    l.extensao = txt(s, "extensao");
    l.nPostes = inteiro(s, "nPostes");
  }
  // Shared by the works and the event. The section gives no municipality or country code for them,
  // so those two fields are not touched.
  auto sitio = [&](const char* s, TEndereco& e) {
    e.CEP = txt(s, "CEP");
    e.xMunicipio = txt(s, "xMunicipio");
    e.UF = txt(s, "UF");
    e.Endereco = txt(s, "Logradouro");
    e.Numero = txt(s, "Numero");
    e.Complemento = txt(s, "Complemento");
    e.Bairro = txt(s, "Bairro");
  };
  if (const char* s = "ConstrucaoCivil"; ini.HasSection(s)) {
    TDadosConstrucaoCivil& o = NFSe.ConstrucaoCivil;
    o.CodigoObra = txt(s, "CodigoObra");
    o.inscImobFisc = txt(s, "inscImobFisc");
    o.Cib = inteiro(s, "Cib");
    sitio(s, o.Endereco);
  }
  // The INI's date reading: the current moment when the key is absent or empty; a text
  // that is no date refuses the INI.
  auto dataOuAgora = [&](const char* s, const char* k) {
    core::DateTime d = DataIni(txt(s, k), "[" + std::string(s) + "] " + k);
    // Day number 0 is how an absent date is recognised. Since the clock then supplies the date, an
    // event or a deduction document read here is not left without one.
    return d.dayNumber() == 0 ? Relogio.agora() : d;
  };
  if (const char* s = "Evento"; ini.HasSection(s)) {
    TEvento& e = NFSe.Servico.Evento;
    e.xNome = txt(s, "xNome");
    e.dtIni = dataOuAgora(s, "dtIni");
    e.dtFim = dataOuAgora(s, "dtFim");
    e.idAtvEvt = txt(s, "idAtvEvt");
    sitio(s, e.Endereco);
  }
  if (const char* s = "Rodoviaria"; ini.HasSection(s)) {
    TExplRod& r = NFSe.Servico.ExplRod;
    r.categVeic = codigo(s, "categVeic", "00", StrTocategVeic);
    r.nEixos = inteiro(s, "nEixos");
    r.rodagem = codigo(s, "rodagem", "1", StrTorodagem);
    r.sentido = txt(s, "sentido");
    r.placa = txt(s, "placa");
    r.codAcessoPed = txt(s, "codAcessoPed");
    r.codContrato = txt(s, "codContrato");
  }
  if (const char* s = "InformacoesComplementares"; ini.HasSection(s)) {
    TinfoCompl& c = NFSe.Servico.infoCompl;
    c.idDocTec = txt(s, "idDocTec");
    c.docRef = txt(s, "docRef");
    c.xPed = txt(s, "xPed");
    c.xInfComp = txt(s, "xInfComp");
  }
  // A numbered section past a missing number would be dropped unnoticed (an order item
  // or a deduction the note then lacks): the text is refused, naming both sections.
  auto semLacuna = [&](const char* formato, int n, int ultimo, const char* lista) {
    // Here n is the first missing number and ultimo the highest one accepted. Example: with
    // gItemPed01 and gItemPed03 the caller stops at 2, the scan finds 03, and the error names
    // gItemPed03 as coming after the missing gItemPed02. If nothing follows, the list has simply
    // ended and the lambda returns.
    char falta[40];
    std::snprintf(falta, sizeof falta, formato, n);
    for (int k = n + 1; k <= ultimo; ++k) {
      char depois[40];
      std::snprintf(depois, sizeof depois, formato, k);
      if (ini.HasSection(depois))
        throw EZAZiDFeException("A seção [" + std::string(depois) + "] vem depois da falta de [" + falta + "]; " +
                                lista + " não seguem em sequência.");
    }
  };
  // Order items are read for a DPS only. Numbers are padded to two digits, gItemPed01 to
  // gItemPed99; when all 99 exist the loop ends by its limit and no gap check is needed.
  if (!nfse)
    for (int n = 1; n < 100; ++n) {
      char nome[16];
      std::snprintf(nome, sizeof nome, "gItemPed%02d", n);
      if (!ini.HasSection(nome)) {
        semLacuna("gItemPed%02d", n, 99, "os itens do pedido");
        break;
      }
      NFSe.Servico.infoCompl.gItemPed.New().xItemPed = txt(nome, "xItemPed");
    }
  if (const char* s = "Valores"; ini.HasSection(s)) {
    v.ValorRecebido = dec(s, "ValorRecebido");
    v.ValorServicos = dec(s, "ValorServicos");
    v.DescontoIncondicionado = dec(s, "DescontoIncondicionado");
    v.DescontoCondicionado = dec(s, "DescontoCondicionado");
    v.AliquotaDeducoes = dec(s, "AliquotaDeducoes");
    v.ValorDeducoes = dec(s, "ValorDeducoes");
  }
  if (!nfse) valoresNFSe();
  // Same scheme as the order items, with three digits and up to 999 documents, and for notes and
  // DPS alike. The format given to semLacuna must match the one used here, or the gap check would
  // look for sections of another name.
  for (int n = 1; n < 1000; ++n) {
    char nome[24], forn[40];
    std::snprintf(nome, sizeof nome, "DocumentosDeducoes%03d", n);
    if (!ini.HasSection(nome)) {
      semLacuna("DocumentosDeducoes%03d", n, 999, "os documentos de dedução");
      break;
    }
    TDocDeducaoCollectionItem& d = v.DocDeducao.New();
    d.chNFSe = txt(nome, "chNFSe");
    d.chNFe = txt(nome, "chNFe");
    d.nDocFisc = txt(nome, "nDocFisc");
    d.nDoc = txt(nome, "nDoc");
    d.tpDedRed = codigo(nome, "tpDedRed", "1", [&](bool& k, std::string_view t) { return provider_.StrTotpDedRed(k, t); });
    d.xDescOutDed = txt(nome, "xDescOutDed");
    d.dtEmiDoc = dataOuAgora(nome, "dtEmiDoc");
    d.vDedutivelRedutivel = dec(nome, "vDedutivelRedutivel");
    d.vDeducaoReducao = dec(nome, "vDeducaoReducao");
    d.NFSeMun.cMunNFSeMun = txt(nome, "cMunNFSeMun");
    d.NFSeMun.nNFSeMun = txt(nome, "nNFSeMun");
    d.NFSeMun.cVerifNFSeMun = txt(nome, "cVerifNFSeMun");
    d.NFNFS.nNFS = txt(nome, "nNFS");
    d.NFNFS.modNFS = txt(nome, "modNFS");
    d.NFNFS.serieNFS = txt(nome, "serieNFS");
    // The supplier has a section of its own, tied to the document by number:
    // DocumentosDeducoesFornecedor002 belongs to DocumentosDeducoes002.
    std::snprintf(forn, sizeof forn, "DocumentosDeducoesFornecedor%03d", n);
    if (ini.HasSection(forn)) {
      d.fornec.Identificacao.CpfCnpj = txt(forn, "CNPJCPF");
      pessoa(forn, d.fornec.Identificacao, d.fornec.RazaoSocial, d.fornec.Endereco, d.fornec.Contato);
      // The shared reading fills the municipality and country codes. They are cleared afterwards,
      // so a supplier from the INI carries neither, whatever its section says.
      d.fornec.Endereco.CodigoMunicipio.clear();
      d.fornec.Endereco.CodigoPais = 0;
    }
  }
  if (const char* s = "tribMun"; ini.HasSection(s)) {
    TtribMun& m = v.tribMun;
    m.tribISSQN = codigo(s, "tribISSQN", "1", StrTotribISSQN);
    // The INI gives the country as a number, so the conversion from ISO letters made in the XML
    // reading is not needed.
    m.cPaisResult = inteiro(s, "cPaisResult");
    m.nBM = txt(s, "nBM");
    m.vRedBCBM = dec(s, "vRedBCBM");
    m.pRedBCBM = dec(s, "pRedBCBM");
    m.tpSusp = codigo(s, "tpSusp", "", StrTotpSusp);
    m.nProcesso = txt(s, "nProcesso");
    m.tpImunidade = codigo(s, "tpImunidade", "", StrTotpImunidade);
    m.pAliq = dec(s, "pAliq");
    m.tpRetISSQN = codigo(s, "tpRetISSQN", "", StrTotpRetISSQN);
  }
  if (const char* s = "tribFederal"; ini.HasSection(s)) {
    TtribFed& f = v.tribFed;
    f.CST = codigo(s, "CST", "", StrToCST);
    f.vBCPisCofins = dec(s, "vBCPisCofins");
    f.pAliqPis = dec(s, "pAliqPis");
    f.pAliqCofins = dec(s, "pAliqCofins");
    f.vPis = dec(s, "vPis");
    f.vCofins = dec(s, "vCofins");
    f.tpRetPisCofins = codigo(s, "tpRetPisCofins", "", StrTotpRetPisCofins);
    f.vRetCP = dec(s, "vRetCP");
    f.vRetIRRF = dec(s, "vRetIRRF");
    f.vRetCSLL = dec(s, "vRetCSLL");
  }
  if (const char* s = "totTrib"; ini.HasSection(s)) {
    TtotTrib& t = v.totTrib;
    t.indTotTrib = codigo(s, "indTotTrib", "1", StrToindTotTrib);
    t.pTotTribSN = dec(s, "pTotTribSN");
    t.vTotTribFed = dec(s, "vTotTribFed");
    t.vTotTribEst = dec(s, "vTotTribEst");
    t.vTotTribMun = dec(s, "vTotTribMun");
    t.pTotTribFed = dec(s, "pTotTribFed");
    t.pTotTribEst = dec(s, "pTotTribEst");
    t.pTotTribMun = dec(s, "pTotTribMun");
  }
  // The reform's groups through the base's reading, given only their sections.
  TIniFile reforma;
  // Copies a section key by key into the reduced INI. Passing only the reform's sections keeps
  // LerIniRps from meeting the sections already read above under this method's own rules.
  auto copiar = [&](const std::string& secao) {
    for (const std::string& k : ini.Keys(secao)) reforma.WriteString(secao, k, ini.ReadString(secao, k, ""));
  };
  for (const char* secao : {"IBSCBSDPS", "Destinatario", "Imovel", "gIBSCBS", "gTribRegular", "gDif"}) copiar(secao);
  // These sections hold results calculated for an issued note, so they are not passed on for a
  // DPS.
  if (nfse)
    for (const char* secao : {"IBSCBSNFSE", "IBSCBSValoresNFSE", "TotCIBS", "TotgCBS", "TotgIBS", "gTribRegularNFSe",
                              "gTribCompraGov"})
      copiar(secao);
  // The copy ends at the first missing number, so the references have to be numbered from
  // gRefNFSe01 without a break; 99 is the highest.
  for (int n = 1; n < 100; ++n) {
    char nome[16];
    std::snprintf(nome, sizeof nome, "gRefNFSe%02d", n);
    if (!ini.HasSection(nome)) break;
    copiar(nome);
  }
  // The number is padded to four digits, yet the loop stops at Documentos0999.
  for (int n = 1; n < 1000; ++n) {
    char nome[24];
    std::snprintf(nome, sizeof nome, "Documentos%04d", n);
    if (!ini.HasSection(nome)) break;
    copiar(nome);
  }
  // Must come after all the copies, since it sees nothing but what they put into reforma.
  LerIniRps(reforma);

  if (nfse) {
    // The totals are derived only when base, net value and total are all zero, that is, when the
    // note gave none of them. A single given value is enough to leave the base and the net value
    // as they were read.
    if (v.BaseCalculo == 0 && v.ValorLiquidoNfse == 0 && v.ValorTotalNotaFiscal == 0) {
      // Example: services of 1000.00, deductions of 100.00 and an unconditional discount of 50.00
      // give a base of 850.00; the conditional discount does not enter into it.
      v.BaseCalculo = (dinheiro(v.ValorServicos) - dinheiro(v.ValorDeducoes) - dinheiro(v.DescontoIncondicionado)).toDouble();
      // Has to precede the net value, which subtracts RetencoesFederais.
      v.RetencoesFederais = RetencoesPorTipo(v);
      v.ValorLiquidoNfse = ValorLiquido(v);
    }
    // As in the XML reading: the retained ISS leaves only a total the interface gave.
    if (i.valores.vTotalRet != 0)
      v.RetencoesFederais = (dinheiro(v.RetencoesFederais) - dinheiro(v.ValorIssRetido)).toDouble();
    // Computed last and only if still zero; it depends on the service value and the discounts, not
    // on the withholdings adjusted just above.
    if (v.ValorTotalNotaFiscal == 0) v.ValorTotalNotaFiscal = TotalDaNota(v);
  }
}

}  // namespace orvane::dfe::nfse
