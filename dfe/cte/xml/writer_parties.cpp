#include "core/text.h"
#include "dfe/common/municipios.h"
#include "dfe/cte/xml/writer_impl.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/inscricaoestadual.h"

namespace orvane::dfe::cte {

namespace pd = platform::dfe;

namespace {

constexpr const char* kHomologacao4 = "CTE EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";
constexpr const char* kHomologacao = "CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";

}  // namespace

std::string CTeWriterImpl::nomeParte(const std::string& xNome) const {
  if (cte_.ide.tpAmb != TZAZiTipoAmbiente::taHomologacao) return xNome;
  return v4() ? kHomologacao4 : kHomologacao;
}

void CTeWriterImpl::endereco(XmlElement g, std::string_view tag, TEndereco& e) {
  if (e.cPais == 0) e.cPais = 1058;
  Endereco n = normalizarMunicipio(o_, e.cPais, e.cMun, e.xMun, e.UF);
  XmlElement a = g.addChild(tag);
  campo(a, K::tcStr, "C05", "xLgr", 2, 60, 1, e.xLgr, "Logradouro");
  campo(a, K::tcStr, "C06", "nro", 1, 60, 1, numeroLogradouro(o_, e.nro), "Número do Logradouro");
  campo(a, K::tcStr, "C07", "xCpl", 1, 60, 0, e.xCpl, "Complemento");
  campo(a, K::tcStr, "C08", "xBairro", 2, 60, 1, e.xBairro, "Bairro");
  campo(a, K::tcInt, "C09", "cMun", 7, 7, 1, n.cMun, "Código IBGE do município");
  if (!pd::validarCodigoMunicipio(n.cMun)) alerta("C09", "cMun", "Código IBGE do município", "Conteúdo inválido");
  campo(a, K::tcStr, "C10", "xMun", 2, 60, 1, n.xMun, "Nome do município");
  campo(a, K::tcInt, "C12", "CEP", 8, 8, 1, e.CEP, "CEP");
  campo(a, K::tcStr, "C11", "UF", 2, 2, 1, n.UF, "Sigla da UF");
  if (!pd::validarUF(trimmed(n.UF))) alerta("C11", "UF", "Sigla da UF", "Conteúdo inválido");
  campo(a, K::tcInt, "C13", "cPais", 4, 4, 0, e.cPais, "Código do País");
  campo(a, K::tcStr, "C15", "xPais", 2, 60, 0, e.xPais, "Nome do País");
}

void CTeWriterImpl::enderEmit(XmlElement g, std::string_view tag, const TEnderEmit& e, std::string_view foneId) {
  Endereco n = normalizarMunicipio(o_, 1058, e.cMun, e.xMun, e.UF);
  XmlElement a = g.addChild(tag);
  campo(a, K::tcStr, "C05", "xLgr", 2, 60, 1, e.xLgr, "Logradouro");
  campo(a, K::tcStr, "C06", "nro", 1, 60, 1, numeroLogradouro(o_, e.nro), "Número do Logradouro");
  campo(a, K::tcStr, "C07", "xCpl", 1, 60, 0, e.xCpl, "Complemento");
  campo(a, K::tcStr, "C08", "xBairro", 2, 60, 1, e.xBairro, "Bairro");
  campo(a, K::tcInt, "C09", "cMun", 7, 7, 1, n.cMun, "Código IBGE do município");
  if (!pd::validarCodigoMunicipio(n.cMun)) alerta("C09", "cMun", "Código IBGE do município", "Conteúdo inválido");
  campo(a, K::tcStr, "C10", "xMun", 2, 60, 1, n.xMun, "Nome do município");
  campo(a, K::tcInt, "C12", "CEP", 8, 8, 1, e.CEP, "CEP");
  campo(a, K::tcStr, "C11", "UF", 2, 2, 1, n.UF, "Sigla da UF");
  if (!pd::validarUF(trimmed(n.UF))) alerta("C11", "UF", "Sigla da UF", "Conteúdo inválido");
  campo(a, K::tcStr, foneId, "fone", 7, 12, 0, digitsOf(e.fone), "Telefone");
}

void CTeWriterImpl::emit(XmlElement inf) {
  const TEmit& e = cte_.emit;
  XmlElement g = inf.addChild("emit");
  cnpj(g, "#098", e.CNPJ);
  campo(g, K::tcStr, "#099", "IE", 2, 14, 1, digitsOf(e.IE), "Inscrição Estadual");
  if (o_.ValidarInscricoes && !pd::inscricaoEstadualValida(digitsOf(e.IE), e.enderEmit.UF))
    alerta("#099", "IE", "Inscrição Estadual", "Conteúdo inválido");
  if (v3mais() && isCTe()) campo(g, K::tcStr, "#100", "IEST", 2, 14, 0, digitsOf(e.IEST), "Inscrição Estadual do Substituto tributário");
  campo(g, K::tcStr, "#101", "xNome", 2, 60, 1, e.xNome, "Razão social ou Nome");
  campo(g, K::tcStr, "#102", "xFant", 2, 60, 0, e.xFant, "Nome fantasia");
  enderEmit(g, "enderEmit", e.enderEmit, "C15");
  if (!isGTVe()) campo(g, K::tcStr, "#103", "CRT", 1, 1, v4() ? 1 : 0, CRTCTeToStr(e.CRT), "Código do Regime Tributário");
}

namespace {

template <class P>
bool parteInformada(const P& p) {
  return !trimmed(p.CNPJCPF).empty() || !trimmed(p.xNome).empty();
}

}  // namespace

void CTeWriterImpl::rem(XmlElement inf) {
  TRem& p = cte_.rem;
  if (!parteInformada(p)) return;
  XmlElement g = inf.addChild("rem");
  if (p.enderReme.cPais == 0) p.enderReme.cPais = 1058;
  cnpjCpf(g, "#039", "#040", p.CNPJCPF, p.enderReme.cPais);
  ie(g, p.IE, p.enderReme.UF);
  campo(g, K::tcStr, "#042", "xNome", 2, 60, 1, nomeParte(p.xNome), "Razão social ou Nome");
  campo(g, K::tcStr, "#117", "xFant", 2, 60, 0, p.xFant, "Nome fantasia");
  campo(g, K::tcStr, "#044", "fone", 7, 12, 0, digitsOf(p.fone), "Telefone");
  endereco(g, "enderReme", p.enderReme);
  campo(g, K::tcStr, "#056", "email", 1, 60, 0, p.email, "Endereço de E-mail");
}

void CTeWriterImpl::exped(XmlElement inf) {
  TExped& p = cte_.exped;
  if (!parteInformada(p)) return;
  XmlElement g = inf.addChild("exped");
  if (p.enderExped.cPais == 0) p.enderExped.cPais = 1058;
  cnpjCpf(g, "#039", "#040", p.CNPJCPF, p.enderExped.cPais);
  ie(g, p.IE, p.enderExped.UF);
  campo(g, K::tcStr, "#042", "xNome", 2, 60, 1, nomeParte(p.xNome), "Razão social ou Nome");
  campo(g, K::tcStr, "#044", "fone", 7, 12, 0, digitsOf(p.fone), "Telefone");
  endereco(g, "enderExped", p.enderExped);
  campo(g, K::tcStr, "#056", "email", 1, 60, 0, p.email, "Endereço de E-mail");
}

void CTeWriterImpl::receb(XmlElement inf) {
  TReceb& p = cte_.receb;
  if (!parteInformada(p)) return;
  XmlElement g = inf.addChild("receb");
  if (p.enderReceb.cPais == 0) p.enderReceb.cPais = 1058;
  cnpjCpf(g, "#039", "#040", p.CNPJCPF, p.enderReceb.cPais);
  ie(g, p.IE, p.enderReceb.UF);
  campo(g, K::tcStr, "#042", "xNome", 2, 60, 1, nomeParte(p.xNome), "Razão social ou Nome");
  campo(g, K::tcStr, "#044", "fone", 7, 12, 0, digitsOf(p.fone), "Telefone");
  endereco(g, "enderReceb", p.enderReceb);
  campo(g, K::tcStr, "#056", "email", 1, 60, 0, p.email, "Endereço de E-mail");
}

void CTeWriterImpl::dest(XmlElement inf) {
  TDest& p = cte_.dest;
  if (!parteInformada(p)) return;
  XmlElement g = inf.addChild("dest");
  if (p.enderDest.cPais == 0) p.enderDest.cPais = 1058;
  cnpjCpf(g, "#039", "#040", p.CNPJCPF, p.enderDest.cPais);
  ie(g, p.IE, p.enderDest.UF);
  campo(g, K::tcStr, "#042", "xNome", 2, 60, 1, nomeParte(p.xNome), "Razão social ou Nome");
  campo(g, K::tcStr, "#044", "fone", 7, 12, 0, digitsOf(p.fone), "Telefone");
  std::string isuf = trimmed(p.ISUF);
  campo(g, K::tcStr, "#184", "ISUF", 8, 9, 0, isuf, "Inscrição na SUFRAMA");
  if (o_.ValidarInscricoes && !isuf.empty() && !pd::validarSUFRAMA(isuf))
    alerta("#184", "ISUF", "Inscrição na SUFRAMA", "Conteúdo inválido");
  endereco(g, "enderDest", p.enderDest);
  campo(g, K::tcStr, "#056", "email", 1, 60, 0, p.email, "Endereço de E-mail");
}

void CTeWriterImpl::tomadores(XmlElement ide) {
  TToma4& t4 = cte_.ide.toma4;
  // One taker group only: the layout takes the taker by role or the taker in full, never
  // both. A taker in full with its registration but no name is written as such, and its
  // missing name is told, rather than sent beside a taker by role.
  const bool porInteiro = !(trimmed(t4.IE).empty() && trimmed(t4.xNome).empty());
  if (!porInteiro) {
    std::string_view tag = v2() ? "toma03" : (isGTVe() ? "toma" : "toma3");
    XmlElement g = ide.addChild(tag);
    campo(g, K::tcStr, "#036", "toma", 1, 1, 1, TomadorCTeToStr(cte_.ide.toma03.Toma), "Tomador do Serviço");
    return;
  }
  XmlElement g = ide.addChild(isGTVe() ? "tomaTerceiro" : "toma4");
  campo(g, K::tcStr, "#038", "toma", 1, 1, 1, TomadorCTeToStr(t4.toma), "Tomador do Serviço");
  if (t4.enderToma.cPais == 0) t4.enderToma.cPais = 1058;
  cnpjCpf(g, "#039", "#040", t4.CNPJCPF, t4.enderToma.cPais);
  ie(g, t4.IE, t4.enderToma.UF);
  campo(g, K::tcStr, "#042", "xNome", 2, 60, 1, t4.xNome, "Razão social ou Nome");
  campo(g, K::tcStr, "#043", "xFant", 2, 60, 0, t4.xFant, "Nome fantasia");
  campo(g, K::tcStr, "#044", "fone", 7, 12, 0, digitsOf(t4.fone), "Telefone");
  endereco(g, "enderToma", t4.enderToma);
  campo(g, K::tcStr, "#056", "email", 1, 60, 0, t4.email, "Endereço de E-mail");
}

void CTeWriterImpl::toma(XmlElement inf) {
  TToma& t = cte_.toma;
  if (trimmed(t.IE).empty() && trimmed(t.xNome).empty()) return;
  XmlElement g = inf.addChild("toma");
  if (isSimp()) {
    campo(g, K::tcStr, "#036", "toma", 1, 1, 1, TomadorCTeToStr(t.Toma), "Tomador do Serviço");
    campo(g, K::tcStr, "#037", "indIEToma", 1, 1, 1, IndIEDestToStr(t.indIEToma), "Indicador de I.E. do tomador");
  }
  if (t.enderToma.cPais == 0) t.enderToma.cPais = 1058;
  cnpjCpf(g, "#064", "#065", t.CNPJCPF, t.enderToma.cPais);
  ie(g, t.IE, t.enderToma.UF);
  std::string nome = t.xNome;
  if (isSimp() && cte_.ide.tpAmb == TZAZiTipoAmbiente::taHomologacao) nome = kHomologacao4;
  campo(g, K::tcStr, "#068", "xNome", 2, 60, 1, nome, "Razão social ou Nome");
  campo(g, K::tcStr, "#069", "xFant", 2, 60, 0, t.xFant, "Nome fantasia");
  campo(g, K::tcStr, "#070", "fone", 7, 12, 0, digitsOf(t.fone), "Telefone");
  endereco(g, "enderToma", t.enderToma);
  campo(g, K::tcStr, "#082", "email", 1, 60, 0, t.email, "Endereço de E-mail");
}

void CTeWriterImpl::origemDestino(XmlElement inf) {
  if (!cte_.origem.xLgr.empty()) enderEmit(inf, "origem", cte_.origem, "126");
  if (!cte_.destino.xLgr.empty()) enderEmit(inf, "destino", cte_.destino, "126");
}

}  // namespace orvane::dfe::cte
