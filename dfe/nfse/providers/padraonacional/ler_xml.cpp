#include "dfe/nfse/providers/padraonacional/ler_xml.h"

#include "core/text.h"
#include <cstdio>

#include "dfe/common/errors.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/codes/paises.h"
#include "dfe/nfse/provider/provider.h"
#include "dfe/common/interchange/inivalues.h"

namespace orvane::dfe::nfse {

namespace {

using E = platform::dfe::XmlElement;

E pnrFilho(E e, std::string_view nome) { return e ? e.child(nome) : E(); }

std::string pnrLocal(const std::string& n) {
  const std::size_t c = n.find(':');
  return c == std::string::npos ? n : n.substr(c + 1);
}

std::string pnrDigitos(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c >= '0' && c <= '9') r += c;
  return r;
}

template <class T, class F>
T pnrCodigo(const std::string& s, F conv) {
  bool ok = true;
  return conv(ok, s);
}

}  // namespace

std::string TNFSeR_PadraoNacional::TrocarQuebra(const std::string& s) const {
  return quebraLinha_.empty() ? s : core::replaceAll(s, quebraLinha_, "\r\n");
}

bool TNFSeR_PadraoNacional::LerXml() {
  if (core::trimControl(Arquivo).empty()) throw EZAZiDFeException("Arquivo xml não carregado.");
  CarregarIniParamsTab();
  // The platform's clean-up of line breaks and escaped markers the interface writes.
  std::string t = Arquivo;
  for (const char* x : {"\r", "\n", "\t", "&#xD;", "&#xd;", "&#13;", "&amp;lt;", "&amp;gt;"}) t = core::replaceAll(t, x, "");
  for (const char* x : {"<br >", "<br>", "</br>"}) t = core::replaceAll(t, x, ";");
  Arquivo = t;
  platform::dfe::XmlDocument d = CarregarDocumento();
  E raiz = d.root();
  // The kind is the root element's own name, not a text found somewhere in it.
  const std::string nome = pnrLocal(raiz.name());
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
  LerItensDaDiscriminacao(NFSe.Servico.Discriminacao);
  return true;
}

void TNFSeR_PadraoNacional::LerInfNfse(E raiz) {
  E inf = pnrFilho(pnrFilho(raiz, "Nfse"), "infNFSe");
  if (!inf) inf = pnrFilho(raiz, "infNFSe");
  if (!inf) return;
  TinfNFSe& i = NFSe.infNFSe;
  bool ok = true;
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
  i.ambGer = StrToambGer(ok, Texto(inf, "ambGer"));
  i.tpEmis = StrTotpEmis(ok, Texto(inf, "tpEmis"));
  i.procEmi = StrToprocEmi(ok, Texto(inf, "procEmi"));
  i.cStat = Inteiro(inf, "cStat");
  i.dhProc = DataHora(inf, "dhProc");
  i.nDFSe = Texto(inf, "nDFSe");
  NFSe.Servico.MunicipioIncidencia = i.cLocIncid;
  NFSe.Servico.xMunicipioIncidencia = i.xLocIncid;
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
    if (!p.Endereco.CodigoMunicipio.empty()) {
      ObterNomeMunicipio(Inteiro(n, "cMun"), uf, nome);
      p.Endereco.xMunicipio = nome;
      if (p.Endereco.UF.empty()) p.Endereco.UF = uf;
    }
    p.Contato.Telefone = Texto(em, "fone");
    p.Contato.Email = Texto(em, "email");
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
    v.ValorIssRetido = n.ValorIss;
    v.RetencoesFederais = n.vTotalRet;
    v.ValorLiquidoNfse = n.ValorLiquidoNfse;
  }
  if (NFSe.OutrasInformacoes.empty()) NFSe.OutrasInformacoes = TrocarQuebra(Texto(inf, "xOutInf"));
  // Whether the withheld total came from the interface: only then does it include the
  // withheld ISS that is taken out below.
  const bool totalDaNota = v.RetencoesFederais != 0;

  if (E dps = pnrFilho(inf, "DPS")) LerInfDps(dps);
  NFSe.Numero = i.nNFSe;
  NFSe.CodigoVerificacao = i.ID;

  if (v.BaseCalculo == 0) v.BaseCalculo = i.valores.BaseCalculo;
  if (v.RetencoesFederais == 0) {
    double r = v.ValorInss + v.ValorIr;
    using T = TtpRetPisCofins;
    switch (v.tribFed.tpRetPisCofins) {
      case T::trpiscofinscsllNaoRetido: break;
      case T::trPisRetidoCofinsCsllNaoRetido: r += v.ValorPis; break;
      case T::trCofinsRetidoPisCsllNaoRetido: r += v.ValorCofins; break;
      case T::trCsllRetidoPisCofinsNaoRetido: r += v.ValorCsll; break;
      case T::trpiscofinsRetidocsllNaoRetido: r += v.ValorPis + v.ValorCofins; break;
      case T::trCofinsCsllRetidoPisNaoRetido: r += v.ValorCofins + v.ValorCsll; break;
      case T::trPisCsllRetidoCofinsNaoRetido: r += v.ValorPis + v.ValorCsll; break;
      default: r += v.ValorPis + v.ValorCofins + v.ValorCsll; break;
    }
    v.RetencoesFederais = r;
  }
  if (v.ValorLiquidoNfse == 0)
    v.ValorLiquidoNfse = v.ValorServicos - v.RetencoesFederais - v.OutrasRetencoes - v.ValorIssRetido -
                         v.DescontoIncondicionado - v.DescontoCondicionado;
  if (v.ValorTotalNotaFiscal == 0)
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
  if (totalDaNota) v.RetencoesFederais -= v.ValorIssRetido;

  LerIBSCBS(inf, i.IBSCBS);
  if (i.IBSCBS.cLocalidadeIncid == 0) {
    i.IBSCBS.cLocalidadeIncid = i.cLocIncid;
    i.IBSCBS.xLocalidadeIncid = i.xLocIncid;
  }
  for (const TEndereco* e : {&NFSe.Emitente.Endereco, &NFSe.Prestador.Endereco, &NFSe.Tomador.Endereco,
                             &NFSe.Intermediario.Endereco})
    if (!i.xLocEmi.empty() && i.xLocEmi == e->xMunicipio) i.UFLocEmi = e->UF;
}

void TNFSeR_PadraoNacional::LerInfDps(E dps) {
  E inf = pnrFilho(dps, "infDPS");
  if (!inf) return;
  bool ok = true;
  NFSe.InfID.ID = pnrDigitos(inf.attribute("Id"));
  NFSe.DataEmissaoRps = NFSe.DataEmissao = DataHora(inf, "dhEmi");
  NFSe.verAplic = Texto(inf, "verAplic");
  NFSe.IdentificacaoRps.Serie = Texto(inf, "serie");
  NFSe.IdentificacaoRps.Numero = Texto(inf, "nDPS");
  NFSe.Competencia = Data(inf, "dCompet");
  NFSe.tpEmit = StrTotpEmit(ok, Texto(inf, "tpEmit"));
  NFSe.cMotivoEmisTI = StrTocMotivoEmisTI(Texto(inf, "cMotivoEmisTI"));
  NFSe.cLocEmi = Texto(inf, "cLocEmi");
  NFSe.Producao = provider_.StrToSimNao(ok, Texto(inf, "tpAmb"));
  LerSubstituicao(pnrFilho(inf, "subst"));
  LerPrestador(pnrFilho(inf, "prest"));
  if (E t = pnrFilho(inf, "toma"))
    LerParte(t, NFSe.Tomador.IdentificacaoTomador, NFSe.Tomador.RazaoSocial, NFSe.Tomador.Endereco,
             NFSe.Tomador.Contato, true);
  if (E t = pnrFilho(inf, "interm"))
    LerParte(t, NFSe.Intermediario.Identificacao, NFSe.Intermediario.RazaoSocial, NFSe.Intermediario.Endereco,
             NFSe.Intermediario.Contato, true);
  LerServico(pnrFilho(inf, "serv"));
  LerValores(pnrFilho(inf, "valores"));
  LerIBSCBSDPS(inf, NFSe.IBSCBS);
}

void TNFSeR_PadraoNacional::LerSubstituicao(E no) {
  if (!no) return;
  bool ok = true;
  NFSe.subst.chSubstda = Texto(no, "chSubstda");
  NFSe.subst.cMotivo = StrTocMotivo(ok, Texto(no, "cMotivo"));
  NFSe.subst.xMotivo = Texto(no, "xMotivo");
  // The NFS-e number inside the access key.
  NFSe.NfseSubstituida = NFSe.subst.chSubstda.size() > 23 ? NFSe.subst.chSubstda.substr(23, 13) : std::string();
  NFSe.OutrasInformacoes += "\r\nChave da NFSe Substituida: " + NFSe.subst.chSubstda;
}

void TNFSeR_PadraoNacional::LerPrestador(E no) {
  if (!no) return;
  bool ok = true;
  TDadosPrestador& p = NFSe.Prestador;
  TIdentificacao& id = p.IdentificacaoPrestador;
  auto seVazio = [](std::string& alvo, const std::string& v) {
    if (alvo.empty()) alvo = v;
  };
  if (id.CpfCnpj.empty()) {
    id.CpfCnpj = Texto(no, "CNPJ");
    if (id.CpfCnpj.empty()) id.CpfCnpj = Texto(no, "CPF");
  }
  if (id.CpfCnpj.empty()) id.Nif = Texto(no, "NIF");
  if (id.Nif.empty() && !Texto(no, "cNaoNIF").empty()) id.cNaoNIF = StrToNaoNIF(ok, Texto(no, "cNaoNIF"));
  id.CAEPF = Texto(no, "CAEPF");
  seVazio(id.InscricaoMunicipal, Texto(no, "IM"));
  seVazio(p.RazaoSocial, Texto(no, "xNome"));
  seVazio(p.Contato.Telefone, Texto(no, "fone"));
  seVazio(p.Contato.Email, Texto(no, "email"));
  if (E end = pnrFilho(no, "end")) {
    TEndereco& d = p.Endereco;
    if (E n = pnrFilho(end, "endNac")) {
      seVazio(d.CodigoMunicipio, Texto(n, "cMun"));
      seVazio(d.CEP, Texto(n, "CEP"));
      std::string uf, nome;
      ObterNomeMunicipio(Inteiro(n, "cMun"), uf, nome);
      d.xMunicipio = nome;
      seVazio(d.UF, uf);
    } else if (E x = pnrFilho(end, "endExt")) {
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
  if (E r = pnrFilho(no, "regTrib")) {
    NFSe.OptanteSN = StrToOptanteSN(ok, Texto(r, "opSimpNac"));
    NFSe.RegimeApuracaoSN = StrToRegimeApuracaoSN(ok, Texto(r, "regApTribSN"));
    NFSe.RegimeEspecialTributacao = provider_.StrToRegimeEspecialTributacao(ok, Texto(r, "regEspTrib"));
  }
}

void TNFSeR_PadraoNacional::LerParte(E no, TIdentificacao& id, std::string& nome, TEndereco& d, TContato& c,
                                     bool tabelaMunicipios) {
  bool ok = true;
  id.CpfCnpj = Texto(no, "CNPJ");
  if (id.CpfCnpj.empty()) id.CpfCnpj = Texto(no, "CPF");
  if (id.CpfCnpj.empty()) id.Nif = Texto(no, "NIF");
  if (id.Nif.empty()) id.cNaoNIF = StrToNaoNIF(ok, Texto(no, "cNaoNIF"));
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
  bool ok = true;
  TDadosServico& s = NFSe.Servico;
  if (E l = pnrFilho(no, "locPrest")) {
    s.CodigoMunicipio = Texto(l, "cLocPrestacao");
    s.CodigoPais = SiglaISO2ToCodPais(Texto(l, "cPaisPrestacao"));
    std::string uf, nome;
    ObterNomeMunicipio(Inteiro(l, "cLocPrestacao"), uf, nome);
    s.MunicipioPrestacaoServico = nome.empty() ? std::string() : nome + "/" + uf;
  }
  if (E c = pnrFilho(no, "cServ")) {
    s.ItemListaServico = Texto(c, "cTribNac");
    s.xItemListaServico =
        NFSe.infNFSe.xTribNac.empty() ? ObterDescricaoServico(s.ItemListaServico) : NFSe.infNFSe.xTribNac;
    s.CodigoTributacaoMunicipio = Texto(c, "cTribMun");
    s.Discriminacao = TrocarQuebra(Texto(c, "xDescServ"));
    s.CodigoNBS = Texto(c, "cNBS");
    s.CodigoInterContr = Texto(c, "cIntContrib");
  }
  if (E x = pnrFilho(no, "comExt")) {
    TComExterior& c = s.comExt;
    c.mdPrestacao = StrTomdPrestacao(ok, Texto(x, "mdPrestacao"));
    c.vincPrest = StrTovincPrest(ok, Texto(x, "vincPrest"));
    c.tpMoeda = Inteiro(x, "tpMoeda");
    c.vServMoeda = Decimal(x, "vServMoeda");
    c.mecAFComexP = StrTomecAFComexP(ok, Texto(x, "mecAFComexP"));
    c.mecAFComexT = StrTomecAFComexT(ok, Texto(x, "mecAFComexT"));
    c.movTempBens = StrToMovTempBens(ok, Texto(x, "movTempBens"));
    c.nDI = Texto(x, "nDI");
    c.nRE = Texto(x, "nRE");
    c.mdic = Inteiro(x, "mdic");
  }
  if (E x = pnrFilho(no, "lsadppu")) {
    s.Locacao.categ = StrTocateg(ok, Texto(x, "categ"));
    s.Locacao.objeto = StrToobjeto(ok, Texto(x, "objeto"));
    s.Locacao.extensao = Texto(x, "extensao");
    s.Locacao.nPostes = Inteiro(x, "nPostes");
  }
  if (E x = pnrFilho(no, "obra")) {
    NFSe.ConstrucaoCivil.CodigoObra = Texto(x, "cObra");
    NFSe.ConstrucaoCivil.inscImobFisc = Texto(x, "inscImobFisc");
    TEndereco& sitio = NFSe.ConstrucaoCivil.Endereco;
    E end = pnrFilho(x, "end");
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
    r.categVeic = StrTocategVeic(ok, Texto(x, "categVeic"));
    r.nEixos = Inteiro(x, "nEixos");
    r.rodagem = StrTorodagem(ok, Texto(x, "rodagem"));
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
      i.gItemPed.Clear();
      for (E it : g.children("xItemPed")) i.gItemPed.New().xItemPed = core::trimControl(it.text());
    }
    i.xInfComp = TrocarQuebra(Texto(x, "xInfComp"));
    NFSe.OutrasInformacoes += "\r\n" + i.xInfComp;
  }
}

void TNFSeR_PadraoNacional::LerValores(E no) {
  if (!no) return;
  bool ok = true;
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
      v.DocDeducao.Clear();
      for (E x : docs.children("docDedRed")) {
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
        i.tpDedRed = provider_.StrTotpDedRed(ok, Texto(x, "tpDedRed"));
        i.xDescOutDed = Texto(x, "xDescOutDed");
        i.dtEmiDoc = Data(x, "dtEmiDoc");
        i.vDedutivelRedutivel = Decimal(x, "vDedutivelRedutivel");
        i.vDeducaoReducao = Decimal(x, "vDeducaoReducao");
        if (E f = pnrFilho(x, "fornec"))
          LerParte(f, i.fornec.Identificacao, i.fornec.RazaoSocial, i.fornec.Endereco, i.fornec.Contato, false);
      }
    }
  }
  if (v.ValorDeducoes == 0 && NFSe.infNFSe.valores.vCalcDR > 0) v.ValorDeducoes = NFSe.infNFSe.valores.vCalcDR;
  E trib = pnrFilho(no, "trib");
  if (E m = pnrFilho(trib, "tribMun")) {
    TtribMun& t = v.tribMun;
    t.tribISSQN = StrTotribISSQN(ok, Texto(m, "tribISSQN"));
    t.cPaisResult = SiglaISO2ToCodPais(Texto(m, "cPaisResult"));
    if (E b = pnrFilho(m, "BM")) {
      t.nBM = Texto(b, "nBM");
      t.vRedBCBM = Decimal(b, "vRedBCBM");
      t.pRedBCBM = Decimal(b, "pRedBCBM");
    }
    if (E s = pnrFilho(m, "exigSusp")) {
      t.tpSusp = StrTotpSusp(ok, Texto(s, "tpSusp"));
      t.nProcesso = Texto(s, "nProcesso");
    }
    t.tpImunidade = StrTotpImunidade(ok, Texto(m, "tpImunidade"));
    t.tpRetISSQN = StrTotpRetISSQN(ok, Texto(m, "tpRetISSQN"));
    t.pAliq = Decimal(m, "pAliq");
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
      t.CST = StrToCST(ok, Texto(p, "CST"));
      t.vBCPisCofins = Decimal(p, "vBCPisCofins");
      t.pAliqPis = Decimal(p, "pAliqPis");
      t.pAliqCofins = Decimal(p, "pAliqCofins");
      t.vPis = Decimal(p, "vPis");
      t.vCofins = Decimal(p, "vCofins");
      t.tpRetPisCofins = StrTotpRetPisCofins(ok, Texto(p, "tpRetPisCofins"));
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
    x.indTotTrib = ind.empty() ? TindTotTrib::indSim : StrToindTotTrib(ok, ind);
  }
}

}  // namespace orvane::dfe::nfse

// ---------------- INI interchange ----------------

namespace orvane::dfe::nfse {

double TNFSeR_PadraoNacional::RetencoesPorTipo(const TValores& v) {
  double r = v.ValorInss + v.ValorIr;
  using T = TtpRetPisCofins;
  switch (v.tribFed.tpRetPisCofins) {
    case T::trpiscofinscsllNaoRetido: break;
    case T::trPisRetidoCofinsCsllNaoRetido: r += v.ValorPis; break;
    case T::trCofinsRetidoPisCsllNaoRetido: r += v.ValorCofins; break;
    case T::trCsllRetidoPisCofinsNaoRetido: r += v.ValorCsll; break;
    case T::trpiscofinsRetidocsllNaoRetido: r += v.ValorPis + v.ValorCofins; break;
    case T::trCofinsCsllRetidoPisNaoRetido: r += v.ValorCofins + v.ValorCsll; break;
    case T::trPisCsllRetidoCofinsNaoRetido: r += v.ValorPis + v.ValorCsll; break;
    default: r += v.ValorPis + v.ValorCofins + v.ValorCsll; break;
  }
  return r;
}

bool TNFSeR_PadraoNacional::LerIni() {
  if (Arquivo.find('[') == std::string::npos || Arquivo.find(']') == std::string::npos ||
      Arquivo.find('=') == std::string::npos)
    throw EZAZiDFeException("String INI informada não é válida.");
  quebraLinha_ = provider_.ConfigGeral().QuebradeLinha;
  const TIniFile ini = TIniFile::fromText(core::isValidUtf8(Arquivo) ? Arquivo : core::cp1252ToUtf8(Arquivo));
  FpTipoXML = ini.ReadString("IdentificacaoNFSe", "TipoXML", "");
  // Exactly "NFSE": another letter case reads as a DPS.
  tpXML = FpTipoXML == "NFSE" ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
  NFSe.tpXML = tpXML;
  LerIniNacional(ini, tpXML == TtpXML::txmlNFSe);
  return true;
}

void TNFSeR_PadraoNacional::LerINIEmitente(const TIniFile& ini) {
  const char* s = "Emitente";
  if (!ini.HasSection(s)) return;
  TDadosPessoa& e = NFSe.infNFSe.emit;
  const std::string cnpj = ini.ReadString(s, "CNPJ", "");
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

void TNFSeR_PadraoNacional::LerIniNacional(const TIniFile& ini, bool nfse) {
  bool ok = true;
  auto txt = [&](const char* s, const char* k, const char* def = "") { return ini.ReadString(s, k, def); };
  auto dec = [&](const char* s, const char* k) { return leitura::Decimal(txt(s, k), "[" + std::string(s) + "] " + k); };
  auto inteiro = [&](const char* s, const char* k) { return interchange::ini::integerAt(ini, s, k); };
  TValores& v = NFSe.Servico.Valores;
  TinfNFSe& i = NFSe.infNFSe;

  if (const char* s = "IdentificacaoNFSe"; nfse && ini.HasSection(s)) {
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
    i.ambGer = StrToambGer(ok, txt(s, "ambGer"));
    i.tpEmis = StrTotpEmis(ok, txt(s, "tpEmis"));
    i.procEmi = StrToprocEmi(ok, txt(s, "procEmi"));
    i.cStat = inteiro(s, "cStat");
    i.dhProc = DataIni(txt(s, "dhProc"), "[IdentificacaoNFSe] dhProc");
    i.nDFSe = txt(s, "nDFSe");
    NFSe.Servico.MunicipioIncidencia = i.cLocIncid;
    NFSe.Servico.xMunicipioIncidencia = i.xLocIncid;
    NFSe.Numero = i.nNFSe;
    NFSe.CodigoVerificacao = i.ID;
  }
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
    if (!bm.empty()) {
      n.tpBM = bm;
      v.tribMun.tpBM = StrTotpBM(ok, bm);
    }
    if (ini.HasKey(s, "xOutInf")) NFSe.OutrasInformacoes = TrocarQuebra(txt(s, "xOutInf"));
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
    const char* chave = txt(s, "DataEmissao").empty() ? "DataEmissaoRPS" : "DataEmissao";
    if (const std::string d = txt(s, chave); !d.empty())
      NFSe.DataEmissao = NFSe.DataEmissaoRps = DataIni(d, std::string("[IdentificacaoRps] ") + chave);
    if (!txt(s, "Competencia").empty())
      NFSe.Competencia = DataIni(txt(s, "Competencia"), "[IdentificacaoRps] Competencia");
    NFSe.verAplic = txt(s, "verAplic", "ZAZiNFSeX-1.00");
    NFSe.tpEmit = StrTotpEmit(ok, txt(s, "tpEmit", "1"));
    NFSe.cLocEmi = txt(s, "cLocEmi");
    NFSe.cMotivoEmisTI = StrTocMotivoEmisTI(txt(s, "cMotivoEmisTI"));
  }
  if (const char* s = "NFSeSubstituicao"; ini.HasSection(s)) {
    NFSe.subst.chSubstda = txt(s, "chSubstda");
    NFSe.subst.cMotivo = StrTocMotivo(ok, txt(s, "cMotivo"));
    NFSe.subst.xMotivo = txt(s, "xMotivo");
  }
  auto pessoa = [&](const char* s, TIdentificacao& id, std::string& nome, TEndereco& e, TContato& c) {
    id.InscricaoMunicipal = txt(s, "InscricaoMunicipal");
    id.Nif = txt(s, "NIF");
    id.cNaoNIF = StrToNaoNIF(ok, txt(s, "cNaoNIF", "0"));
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
    NFSe.OptanteSN = StrToOptanteSN(ok, txt(s, "opSimpNac", "2"));
    if (!txt(s, "RegimeApuracaoSN").empty()) NFSe.RegimeApuracaoSN = StrToRegimeApuracaoSN(ok, txt(s, "RegimeApuracaoSN"));
    const std::string regime = txt(s, "Regime", "0");
    NFSe.RegimeEspecialTributacao = provider_.StrToRegimeEspecialTributacao(ok, ini.ReadString(s, "RegimeEspTrib", regime));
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
    c.mdPrestacao = StrTomdPrestacao(ok, txt(s, "mdPrestacao", "0"));
    c.vincPrest = StrTovincPrest(ok, txt(s, "vincPrest", "0"));
    c.tpMoeda = inteiro(s, "tpMoeda");
    c.vServMoeda = leitura::Decimal(txt(s, "vServMoeda", "0"), "[" + std::string(s) + "] vServMoeda");
    c.mecAFComexP = StrTomecAFComexP(ok, txt(s, "mecAFComexP", "00"));
    c.mecAFComexT = StrTomecAFComexT(ok, txt(s, "mecAFComexT", "00"));
    c.movTempBens = StrToMovTempBens(ok, txt(s, "movTempBens", "00"));
    c.nDI = txt(s, "nDI");
    c.nRE = txt(s, "nRE");
    c.mdic = inteiro(s, "mdic");
  }
  if (const char* s = "LocacaoSubLocacao"; ini.HasSection(s)) {
    TLocacao& l = NFSe.Servico.Locacao;
    l.categ = StrTocateg(ok, txt(s, "categ", "1"));
    l.objeto = StrToobjeto(ok, txt(s, "objeto", "1"));
    l.extensao = txt(s, "extensao");
    l.nPostes = inteiro(s, "nPostes");
  }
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
    r.categVeic = StrTocategVeic(ok, txt(s, "categVeic", "00"));
    r.nEixos = inteiro(s, "nEixos");
    r.rodagem = StrTorodagem(ok, txt(s, "rodagem", "1"));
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
  if (!nfse)
    for (int n = 1; n < 100; ++n) {
      char nome[16];
      std::snprintf(nome, sizeof nome, "gItemPed%02d", n);
      if (!ini.HasSection(nome)) break;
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
  for (int n = 1; n < 1000; ++n) {
    char nome[24], forn[40];
    std::snprintf(nome, sizeof nome, "DocumentosDeducoes%03d", n);
    if (!ini.HasSection(nome)) break;
    TDocDeducaoCollectionItem& d = v.DocDeducao.New();
    d.chNFSe = txt(nome, "chNFSe");
    d.chNFe = txt(nome, "chNFe");
    d.nDocFisc = txt(nome, "nDocFisc");
    d.nDoc = txt(nome, "nDoc");
    d.tpDedRed = provider_.StrTotpDedRed(ok, txt(nome, "tpDedRed", "1"));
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
    std::snprintf(forn, sizeof forn, "DocumentosDeducoesFornecedor%03d", n);
    if (ini.HasSection(forn)) {
      d.fornec.Identificacao.CpfCnpj = txt(forn, "CNPJCPF");
      pessoa(forn, d.fornec.Identificacao, d.fornec.RazaoSocial, d.fornec.Endereco, d.fornec.Contato);
      d.fornec.Endereco.CodigoMunicipio.clear();
      d.fornec.Endereco.CodigoPais = 0;
    }
  }
  if (const char* s = "tribMun"; ini.HasSection(s)) {
    TtribMun& m = v.tribMun;
    m.tribISSQN = StrTotribISSQN(ok, txt(s, "tribISSQN", "1"));
    m.cPaisResult = inteiro(s, "cPaisResult");
    m.nBM = txt(s, "nBM");
    m.vRedBCBM = dec(s, "vRedBCBM");
    m.pRedBCBM = dec(s, "pRedBCBM");
    m.tpSusp = StrTotpSusp(ok, txt(s, "tpSusp"));
    m.nProcesso = txt(s, "nProcesso");
    m.tpImunidade = StrTotpImunidade(ok, txt(s, "tpImunidade"));
    m.pAliq = dec(s, "pAliq");
    m.tpRetISSQN = StrTotpRetISSQN(ok, txt(s, "tpRetISSQN"));
  }
  if (const char* s = "tribFederal"; ini.HasSection(s)) {
    TtribFed& f = v.tribFed;
    f.CST = StrToCST(ok, txt(s, "CST"));
    f.vBCPisCofins = dec(s, "vBCPisCofins");
    f.pAliqPis = dec(s, "pAliqPis");
    f.pAliqCofins = dec(s, "pAliqCofins");
    f.vPis = dec(s, "vPis");
    f.vCofins = dec(s, "vCofins");
    f.tpRetPisCofins = StrTotpRetPisCofins(ok, txt(s, "tpRetPisCofins"));
    f.vRetCP = dec(s, "vRetCP");
    f.vRetIRRF = dec(s, "vRetIRRF");
    f.vRetCSLL = dec(s, "vRetCSLL");
  }
  if (const char* s = "totTrib"; ini.HasSection(s)) {
    TtotTrib& t = v.totTrib;
    t.indTotTrib = StrToindTotTrib(ok, txt(s, "indTotTrib", "1"));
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
  auto copiar = [&](const std::string& secao) {
    for (const std::string& k : ini.Keys(secao)) reforma.WriteString(secao, k, ini.ReadString(secao, k, ""));
  };
  for (const char* secao : {"IBSCBSDPS", "Destinatario", "Imovel", "gIBSCBS", "gTribRegular", "gDif"}) copiar(secao);
  if (nfse)
    for (const char* secao : {"IBSCBSNFSE", "IBSCBSValoresNFSE", "TotCIBS", "TotgCBS", "TotgIBS", "gTribRegularNFSe",
                              "gTribCompraGov"})
      copiar(secao);
  for (int n = 1; n < 100; ++n) {
    char nome[16];
    std::snprintf(nome, sizeof nome, "gRefNFSe%02d", n);
    if (!ini.HasSection(nome)) break;
    copiar(nome);
  }
  for (int n = 1; n < 1000; ++n) {
    char nome[24];
    std::snprintf(nome, sizeof nome, "Documentos%04d", n);
    if (!ini.HasSection(nome)) break;
    copiar(nome);
  }
  LerIniRps(reforma);

  if (nfse) {
    if (v.BaseCalculo == 0 && v.ValorLiquidoNfse == 0 && v.ValorTotalNotaFiscal == 0) {
      v.BaseCalculo = v.ValorServicos - v.ValorDeducoes - v.DescontoIncondicionado;
      v.RetencoesFederais = RetencoesPorTipo(v);
      v.ValorLiquidoNfse = v.ValorServicos - v.RetencoesFederais - v.OutrasRetencoes - v.ValorIssRetido -
                           v.DescontoIncondicionado - v.DescontoCondicionado;
    }
    // As in the XML reading: the retained ISS leaves only a total the interface gave.
    if (i.valores.vTotalRet != 0) v.RetencoesFederais -= v.ValorIssRetido;
    if (v.ValorTotalNotaFiscal == 0)
      v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
  }
}

}  // namespace orvane::dfe::nfse
