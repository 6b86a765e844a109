// ISS Fortaleza: the "v03" revision of the layout with a namespace per message, the fixed
// header of version "3" in "Cabecalho", the "V4" operations (the situation query "V3")
// declaring "ns1" on themselves and carrying the escaped texts in fields named after the
// messages; a cancellation of its own (the provider and the number, no code) answered by
// "Sucesso" and "DataHora"; an RPS with the NBS code, the address of the construction
// work, the event, the foreign trade and the tax reform's IBS/CBS in Portuguese names.
#include <cstdint>

#include "core/text.h"
#include "dfe/common/conversions.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/codes/paises.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v1.h"

namespace orvane::dfe::nfse {

// The table is built on the first call and kept in a function static, so the returned reference
// stays valid for the rest of the program and every provider shares it.
const TFamiliaSoap& FamiliaISSFortaleza() {
  using M = TMetodo;
  // Builds one row of the table. The action is empty, and the answer path repeats the same name
  // because the document's root bears the name of the element that wraps it: for the batch,
  // EnviarLoteRpsResposta inside EnviarLoteRpsResposta.
  auto o = [](M m, const char* el, const char* msg, const char* resposta, TFormaCorpo forma) {
    return TOperacaoSoap{m, std::string("ns1:") + el, forma, "", {resposta, resposta}, msg, "Cabecalho", true};
  };
  // The pair form carries header and message together. The cancellation is the one row that uses
  // the single form, which sends the message alone.
  const auto P = TFormaCorpo::EscapadoPar;
  // The treatments run in the order listed. Entities are decoded first because an escaped
  // declaration or tag is not yet markup that the later steps can recognise, and prefixes go last
  // so that the answer can be read by bare element names.
  static const TFamiliaSoap f{
      "ISSFortaleza",
      false,
      "ns1",
      {o(M::tmRecepcionar, "RecepcionarLoteRpsV4", "EnviarLoteRpsEnvio", "EnviarLoteRpsResposta", P),
       o(M::tmConsultarLote, "ConsultarLoteRpsV4", "ConsultarLoteRpsEnvio", "ConsultarLoteRpsResposta", P),
       o(M::tmConsultarSituacao, "ConsultarSituacaoLoteRpsV3", "ConsultarSituacaoLoteRpsEnvio",
         "ConsultarSituacaoLoteRpsResposta", P),
       o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRpsV4", "ConsultarNfseRpsEnvio", "ConsultarNfseRpsResposta", P),
       o(M::tmConsultarNFSe, "ConsultarNfseV4", "ConsultarNfseEnvio", "ConsultarNfseResposta", P),
       o(M::tmCancelarNFSe, "CancelarNfse", "CancelarNfseEnvio", "CancelarNfseResposta", TFormaCorpo::EscapadoUnico)},
      // The escaped markup of a value stays as received: the NFS-e is stored as it came.
      {tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao, tratamento::ApertarTags, tratamento::Limpar,
       tratamento::RemoverPrefixos}};
  return f;
}

namespace {

using KF = TZAZiTipoCampo;

// ---------------- the RPS ----------------

class TNFSeW_ISSFortaleza : public TNFSeW_ABRASFv1 {
 public:
  using TNFSeW_ABRASFv1::TNFSeW_ABRASFv1;
  using LinhaF = TLinhaXml<TNFSeW_ISSFortaleza>;
  using ValorF = LinhaF::Valor;
  std::string NomeClasse() const override { return "TNFSeW_ISSFortaleza"; }
  void Configuracao() override {
    // The base runs first so that the assignments below win over whatever it sets.
    TNFSeW_ABRASFv1::Configuracao();
    GerarAtividadeEventoAposConstrucaoCivil = true;
    GerarAtividadeEventoAposIncentivoFiscal = false;
    DivAliq100 = true;
    // Marks the rate and the tax values as required elements; 0 would make them optional.
    NrOcorrAliquota = NrOcorrValorPis = NrOcorrValorCofins = NrOcorrValorInss = NrOcorrValorIr = NrOcorrValorCsll =
        NrOcorrValorIss = 1;
    // Has to equal the PrefixoTS set by the provider, since the RPS uses this prefix without
    // declaring it and relies on the batch for the declaration.
    PrefixoPadrao = "ns4";
  }

 protected:
  XmlElement GerarInfRps() override {
    XmlElement e = TNFSeW_ABRASFv1::GerarInfRps();
    const TIBSCBSDPS& i = NFSe.IBSCBS;
    // Five fields decide whether the reform's group exists: recipient name, CIB code, property
    // CEP, foreign postal code and CST. One of them is enough, so a CST alone writes the group,
    // while a note holding just referenced NFS-e keys writes none.
    const bool vazio = i.dest.xNome.empty() && i.imovel.cCIB.empty() && i.imovel.ender.CEP.empty() &&
                       i.imovel.ender.endExt.cEndPost.empty() && i.valores.trib.gIBSCBS.CST == TCSTIBSCBS::cstNenhum;
    if (!vazio) Anexar(e, GerarIBSCBSNacional(i));
    return e;
  }

  XmlElement GerarServico() override {
    XmlElement e = TNFSeW_ABRASFv1::GerarServico();
    // Appended after everything the base wrote, which makes it the last element of the service
    // group. It is optional, with up to 9 characters.
    campo(e, KF::tcStr, "#1", "CodigoNbs", 1, 9, 0, NFSe.Servico.CodigoNBS);
    return e;
  }

  XmlElement GerarConstrucaoCivil() override {
    XmlElement e = TNFSeW_ABRASFv1::GerarConstrucaoCivil();
    // Two cases leave the base result as it is: the base wrote no construction group, so there is
    // nothing to attach to, or the work has no street. A number or CEP without a street is
    // therefore not sent.
    if (!e || NFSe.ConstrucaoCivil.Endereco.Endereco.empty()) return e;
    // The row table reads the address through this pointer, so it must be set before Escrever
    // runs.
    endereco_ = &NFSe.ConstrucaoCivil.Endereco;
    XmlElement end = CriarElemento("Endereco");
    Escrever(end, linhasEnderecoObra());
    Anexar(e, end);
    return e;
  }

  XmlElement GerarAtividadeEvento() override {
    const TEvento& ev = NFSe.Servico.Evento;
    // The event's name decides for the whole group: with dates but no name, an empty element is
    // returned and nothing is written.
    if (ev.xNome.empty()) return {};
    XmlElement e = CriarElemento("Eventos");
    // The rows capture nothing and reach the note through the writer passed to them, which is why
    // one static table can serve every writer.
    static const std::vector<LinhaF> linhas = {
        {"NomeEvento", KF::tcStr, nullptr, 1, 255, nullptr, 1, "#1", "", [](W& w) -> ValorF { return w.NFSe.Servico.Evento.xNome; }, {}},
        {"DataInicioEvento", KF::tcDat, nullptr, 10, 10, nullptr, 1, "#1", "",
         [](W& w) -> ValorF { return w.NFSe.Servico.Evento.dtIni; }, {}},
        {"DataFimEvento", KF::tcDat, nullptr, 10, 10, nullptr, 1, "#1", "",
         [](W& w) -> ValorF { return w.NFSe.Servico.Evento.dtFim; }, {}},
        {"IdentificacaoEvento", KF::tcStr, nullptr, 1, 30, nullptr, 1, "#1", "",
         [](W& w) -> ValorF { return w.NFSe.Servico.Evento.idAtvEvt; }, {}},
    };
    Escrever(e, linhas);
    // Redirects the shared pointer from wherever an earlier group left it to the event's address.
    // Without this line the event could be written with the address of the construction work.
    endereco_ = &ev.Endereco;
    XmlElement end = CriarElemento("Endereco");
    Escrever(end, linhasEnderecoEvento());
    Anexar(e, end);
    return e;
  }

  XmlElement GerarExportacao() override {
    // The currency decides whether there is foreign trade at all: a tpMoeda of 0 or less writes no
    // group, whatever the other fields hold.
    if (NFSe.Servico.comExt.tpMoeda < 1) return {};
    XmlElement e = CriarElemento("Exportacao");
    // The lambda has no captures, so the copies held by the static rows stay valid after this call
    // returns. It must not start capturing locals, because the table outlives them.
    auto c = [](W& w) -> const TComExterior& { return w.NFSe.Servico.comExt; };
    static const std::vector<LinhaF> linhas = {
        {"ModoPrestacao", KF::tcStr, nullptr, 1, 1, nullptr, 1, "#1", "",
         [c](W& w) -> ValorF { return mdPrestacaoToStr(c(w).mdPrestacao); }, {}},
        {"VinculoPrestacao", KF::tcStr, nullptr, 1, 1, nullptr, 1, "#1", "",
         [c](W& w) -> ValorF { return vincPrestToStr(c(w).vincPrest); }, {}},
        {"TipoMoeda", KF::tcInt, nullptr, 3, 3, nullptr, 1, "#1", "",
         [c](W& w) -> ValorF { return static_cast<std::int64_t>(CodMoedaToCodISO(c(w).tpMoeda)); }, {}},
        {"ValorServicoExportacao", KF::tcDe2, nullptr, 1, 15, nullptr, 1, "#1", "",
         [c](W& w) -> ValorF { return c(w).vServMoeda; }, {}},
        {"MecanismoComexPrestador", KF::tcStr, nullptr, 2, 2, nullptr, 1, "#1", "",
         [c](W& w) -> ValorF { return mecAFComexPToStr(c(w).mecAFComexP); }, {}},
        {"MecanismoComexTomador", KF::tcStr, nullptr, 2, 2, nullptr, 1, "#1", "",
         [c](W& w) -> ValorF { return mecAFComexTToStr(c(w).mecAFComexT); }, {}},
        {"MovimentacaoTempBens", KF::tcStr, nullptr, 1, 1, nullptr, 1, "#1", "",
         [c](W& w) -> ValorF { return MovTempBensToStr(c(w).movTempBens); }, {}},
        {"NumeroDeclaracao", KF::tcStr, nullptr, 1, 12, nullptr, 0, "#1", "", [c](W& w) -> ValorF { return c(w).nDI; }, {}},
        {"NumeroRegistro", KF::tcStr, nullptr, 1, 12, nullptr, 0, "#1", "", [c](W& w) -> ValorF { return c(w).nRE; }, {}},
        {"Mdic", KF::tcInt, nullptr, 1, 1, nullptr, 1, "#1", "",
         [c](W& w) -> ValorF { return static_cast<std::int64_t>(c(w).mdic); }, {}},
    };
    // Elements come out in the order of the table, so a new row belongs at its place in the layout
    // and not simply at the end.
    Escrever(e, linhas);
    return e;
  }

  // The reform's group in the family's names.
  XmlElement GerarIBSCBSNacional(const TIBSCBSDPS& r) override {
    XmlElement e = CriarElemento("IbsCbs");
    // These four rows read the note's own IBSCBS rather than the parameter r. The two agree
    // because GerarInfRps passes NFSe.IBSCBS; a caller passing another object would get a group
    // mixed from both.
    static const std::vector<LinhaF> cabeca = {
        {"CodigoIndicadorFinalidadeNFSe", KF::tcStr, nullptr, 1, 1, nullptr, 0, "#1", "",
         [](W& w) -> ValorF { return finNFSeToStr(w.NFSe.IBSCBS.finNFSe); }, {}},
        {"CodigoIndicadorOperacaoUsoConsumoPessoal", KF::tcStr, nullptr, 1, 1, nullptr, 0, "#1", "",
         [](W& w) -> ValorF { return indFinalToStr(w.NFSe.IBSCBS.indFinal); }, {}},
        {"CodigoIndicadorOperacao", KF::tcStr, nullptr, 6, 6, nullptr, 0, "#1", "",
         [](W& w) -> ValorF { return w.NFSe.IBSCBS.cIndOp; }, {}},
        {"TipoOp", KF::tcStr, nullptr, 1, 1, nullptr, 0, "#1", "",
         [](W& w) -> ValorF { return tpOperGovNFSeToStr(w.NFSe.IBSCBS.tpOper); }, {}},
    };
    Escrever(e, cabeca);
    // The wrapper is created just when there is a key to put in it, so an empty list leaves no
    // empty group behind.
    if (r.gRefNFSe.Count() > 0) {
      XmlElement g = CriarElemento("GrupoNFSeReferenciada");
      for (std::size_t i = 0; i < r.gRefNFSe.Count(); ++i)
        campo(g, KF::tcStr, "#1", "ChaveNFSeReferenciada", 50, 50, 1, r.gRefNFSe[i].refNFSe, "Chave da NFS-e referenciada");
      // The limit raises an alert and does not cut the list: 100 references give 100 elements and
      // one BB02 alert. The reader passes the same limit of 99.
      if (r.gRefNFSe.Count() > 99)
        alerta("BB02", "GrupoNFSeReferenciada", "Chave da NFS-e referenciada",
               "Número de ocorrências maior que o máximo permitido - Máximo 99");
      Anexar(e, g);
    }
    campo(e, KF::tcStr, "#1", "TipoEnteGovernamental", 1, 1, 0, TipoEnteGovToStr(r.tpEnteGov));
    campo(e, KF::tcStr, "#1", "IndDest", 1, 1, NrOcorrindDest, indDestToStr(r.indDest));
    // The recipient needs a name as well as the GerarDest switch; a document number without a name
    // writes no recipient.
    if (!r.dest.xNome.empty() && GerarDest) Anexar(e, GerarDestinatarioIBSCBS(r.dest));
    const TDadosimovel& im = r.imovel;
    // A CIB code satisfies both halves by itself. Without one, the property needs a street and
    // also a CEP or a foreign postal code: street plus CEP passes, street alone does not.
    if ((!im.cCIB.empty() || !im.ender.xLgr.empty()) &&
        (!im.cCIB.empty() || !im.ender.CEP.empty() || !im.ender.endExt.cEndPost.empty())) {
      XmlElement i = CriarElemento("Imovel");
      campo(i, KF::tcStr, "#1", "InscImobFisc", 1, 30, 0, im.inscImobFisc);
      // The CIB code and the address exclude each other, and the code wins: with both filled in,
      // the address is left out.
      if (!im.cCIB.empty()) {
        campo(i, KF::tcStr, "#1", "CodigoCIB", 1, 8, 1, im.cCIB);
      } else {
        XmlElement end = CriarElemento("Endereco");
        campo(end, KF::tcStr, "#1", "Endereco", 1, 255, 1, im.ender.xLgr);
        campo(end, KF::tcStr, "#1", "Numero", 1, 60, 1, im.ender.nro);
        campo(end, KF::tcStr, "#1", "Complemento", 1, 156, 0, im.ender.xCpl);
        campo(end, KF::tcStr, "#1", "Bairro", 1, 60, 1, im.ender.xBairro);
        campo(end, KF::tcInt, "#1", "CodigoMunicipio", 7, 7, 1, static_cast<std::int64_t>(im.ender.CodigoMunicipio));
        campo(end, KF::tcStr, "#1", "Uf", 2, 2, 0, im.ender.UF);
        campo(end, KF::tcStr, "#1", "Cep", 8, 8, 1, im.ender.CEP);
        Anexar(i, end);
      }
      Anexar(e, i);
    }
    // The values are attached in every case, even when the recipient and the property were
    // skipped.
    Anexar(e, GerarValoresIBSCBS(r.valores));
    return e;
  }

  XmlElement GerarDestinatarioIBSCBS(const TDadosdaPessoa& d) override {
    XmlElement e = CriarElemento("Destinatario");
    // Comes before the name because elements are written in the order of these calls.
    identificacao(e, d.CNPJCPF, d.NIF, d.cNaoNIF);
    campo(e, KF::tcStr, "#1", "Nome", 1, 300, 1, d.xNome);
    // One of the two location codes has to be set for the address to be written; a street with
    // neither code is dropped.
    if (d.ender.endNac.cMun != 0 || d.ender.endExt.cPais != 0) {
      XmlElement end = CriarElemento("Endereco");
      campo(end, KF::tcStr, "#1", "Endereco", 1, 255, 1, d.ender.xLgr);
      campo(end, KF::tcStr, "#1", "Numero", 1, 60, 1, d.ender.nro);
      campo(end, KF::tcStr, "#1", "Complemento", 1, 156, 0, d.ender.xCpl);
      campo(end, KF::tcStr, "#1", "Bairro", 1, 60, 1, d.ender.xBairro);
      campo(end, KF::tcInt, "#1", "CodigoMunicipio", 7, 7, 1, static_cast<std::int64_t>(d.ender.endNac.cMun));
      campo(end, KF::tcStr, "#1", "Uf", 2, 2, 0, d.ender.endNac.UF);
      campo(end, KF::tcStr, "#1", "Cep", 8, 8, 1, d.ender.endNac.CEP);
      Anexar(e, end);
    }
    // The contact group exists when either value is filled in, and each element inside is
    // optional, so an e-mail alone gives a group with just Email.
    if (!d.fone.empty() || !d.email.empty()) {
      XmlElement c = CriarElemento("Contato");
      // Punctuation is stripped before the length check, so a masked \"(85) 3000-0000\" goes out
      // as 8530000000, 10 digits within the limit of 11.
      campo(c, KF::tcStr, "#1", "Telefone", 1, 11, 0, digitsOf(d.fone), "Telefone");
      campo(c, KF::tcStr, "#1", "Email", 1, 80, 0, d.email, "Endereço de E-mail");
      Anexar(e, c);
    }
    return e;
  }

  XmlElement GerarValoresIBSCBS(const Tvalorestrib& v) override {
    XmlElement e = CriarElemento("Valores");
    // Reimbursement documents come before the taxes, and their group is left out when there are
    // none.
    if (v.gReeRepRes.documentos.Count() > 0) {
      XmlElement g = CriarElemento("GrupoReeRepRes");
      for (XmlElement d : GerarDocumentos(v.gReeRepRes.documentos)) Anexar(g, d);
      Anexar(e, g);
    }
    // Written without a condition, so Valores contains at least the tax group.
    XmlElement t = CriarElemento("TributosIbsCbs");
    Anexar(t, GerargIBSCBS(v.trib.gIBSCBS));
    Anexar(e, t);
    return e;
  }

  std::vector<XmlElement> GerarDocumentos(const TdocumentosCollection& docs) override {
    std::vector<XmlElement> r;
    // Builds one element per document, in list order, and returns them loose; GerarValoresIBSCBS
    // puts them under their group.
    for (std::size_t n = 0; n < docs.Count(); ++n) {
      const TdocumentosCollectionItem& x = docs[n];
      XmlElement e = CriarElemento("Documentos");
      // A document is identified in one way, and the first that is filled in wins: electronic key,
      // then another fiscal document with a municipality code, then a non-fiscal number. With both
      // a key and a number, just the key goes out; with none of the three, the element still
      // carries its dates, type and value.
      if (!x.dFeNacional.ChaveDFe.empty()) {
        XmlElement g = CriarElemento("DocumentosFiscaisEletronicos");
        campo(g, KF::tcStr, "#1", "TipoChaveDFe", 1, 1, 1, tipoChaveDFeToStr(x.dFeNacional.tipoChaveDFe));
        campo(g, KF::tcStr, "#1", "DescTipoChaveDFe", 1, 255, 0, x.dFeNacional.xtipoChaveDFe);
        campo(g, KF::tcStr, "#1", "ChaveDFe", 1, 50, 1, x.dFeNacional.ChaveDFe);
        Anexar(e, g);
      } else if (x.docFiscalOutro.cMunDocFiscal > 0) {
        XmlElement g = CriarElemento("DocumentosFiscaisOutro");
        campo(g, KF::tcInt, "#1", "CodigoMunicipioDocFiscal", 7, 7, 1,
              static_cast<std::int64_t>(x.docFiscalOutro.cMunDocFiscal));
        campo(g, KF::tcStr, "#1", "NumeroDocumentoFiscal", 1, 255, 1, x.docFiscalOutro.nDocFiscal);
        // The element name repeats that of the electronic group, but here it carries xDocFiscal.
        // The reader maps it back the same way, so the two must be changed together.
        campo(g, KF::tcStr, "#1", "DescTipoChaveDFe", 1, 255, 1, x.docFiscalOutro.xDocFiscal);
        Anexar(e, g);
      } else if (!x.docOutro.nDoc.empty()) {
        XmlElement g = CriarElemento("DocumentosOutro");
        campo(g, KF::tcStr, "#1", "NumeroDocumentoOutro", 1, 255, 1, x.docOutro.nDoc);
        campo(g, KF::tcStr, "#1", "DescDocumentoOutro", 1, 255, 1, x.docOutro.xDoc);
        Anexar(e, g);
      }
      // The supplier is independent of the kind of document above and depends on its name alone.
      if (!x.fornec.xNome.empty()) {
        XmlElement f = CriarElemento("Fornecedor");
        identificacao(f, x.fornec.CNPJCPF, x.fornec.NIF, x.fornec.cNaoNIF);
        campo(f, KF::tcStr, "#1", "Nome", 1, 150, 1, x.fornec.xNome);
        Anexar(e, f);
      }
      campo(e, KF::tcDat, "#1", "DataEmissaoDocumento", 10, 10, 1, x.dtEmiDoc);
      campo(e, KF::tcDat, "#1", "DataCompetenciaDocumento", 10, 10, 1, x.dtCompDoc);
      campo(e, KF::tcStr, "#1", "TipoReeRepRes", 2, 2, 1, tpReeRepResToStr(x.tpReeRepRes));
      campo(e, KF::tcStr, "#1", "DescTipoReeRepRes", 0, 150, 0, x.xTpReeRepRes);
      campo(e, KF::tcDe2, "#1", "ValorReeRepRes", 1, 15, 1, x.vlrReeRepRes);
      r.push_back(e);
    }
    if (NFSe.Servico.Valores.DocDeducao.Count() > 1000)
      alerta("#1", "Documentos", "", "Número de ocorrências maior que o máximo permitido - Máximo 1000");
    return r;
  }

  XmlElement GerargIBSCBS(const TgIBSCBS& g) override {
    XmlElement e = CriarElemento("GrupoIbsCbs");
    // The CST is optional and the classification code is required, so a group opened by another
    // field, such as the recipient's name, still asks for a classification.
    campo(e, KF::tcStr, "#1", "CST", 3, 3, 0, CSTIBSCBSToStr(g.CST));
    campo(e, KF::tcStr, "#1", "CodigoClassTrib", 6, 6, 1, g.cClassTrib);
    campo(e, KF::tcStr, "#1", "CodigoCreditoPresumido", 2, 2, NrOcorrcCredPres, CredPresToStr(g.cCredPres));
    // The regular taxation is written when it has a CST of its own and the switch is on. The
    // reader relies on this, since it demands the code whenever it finds the group.
    if (g.gTribRegular.CSTReg != TCSTIBSCBS::cstNenhum && GerarTribRegular) {
      XmlElement t = CriarElemento("GrupoInfoTributacaoRegular");
      campo(t, KF::tcStr, "#1", "CodigoSitTribReg", 3, 3, 0, CSTIBSCBSToStr(g.gTribRegular.CSTReg));
      campo(t, KF::tcStr, "#1", "CodigoClassTribReg", 6, 6, 1, g.gTribRegular.cClassTribReg);
      Anexar(e, t);
    }
    // One percentage above zero brings in all three as required elements: a CBS deferral of 10
    // with the others at 0 still asks for the state and municipal percentages.
    if ((g.gDif.pDifUF > 0 || g.gDif.pDifMun > 0 || g.gDif.pDifCBS > 0) && GerargDif) {
      XmlElement d = CriarElemento("GrupoDiferimento");
      campo(d, KF::tcDe2, "#1", "PercentualDiferimentoIbsUf", 1, 15, 1, g.gDif.pDifUF);
      campo(d, KF::tcDe2, "#1", "PercentualDiferimentoIbsMun", 1, 15, 1, g.gDif.pDifMun);
      campo(d, KF::tcDe2, "#1", "PercentualDiferimentoCbs", 1, 15, 1, g.gDif.pDifCBS);
      Anexar(e, d);
    }
    return e;
  }

 private:
  using W = TNFSeW_ISSFortaleza;
  // The address that the two row tables below read from. It is not owned and points into the note
  // being written. It is null until a group sets it, so each group must set it right before
  // writing its address rows.
  const TEndereco* endereco_ = nullptr;

  // CpfCnpj, else Nif, else NaoNif.
  void identificacao(XmlElement e, const std::string& doc, const std::string& nif, TNaoNIF nao) {
    // The first value that is filled in wins. With neither document nor NIF, the reason for having
    // no NIF is written as a required element, so a person never goes out without identification.
    if (!doc.empty()) Anexar(e, GerarCpfCnpj(doc));
    else if (!nif.empty()) campo(e, KF::tcStr, "#1", "Nif", 1, 40, 1, nif);
    else campo(e, KF::tcStr, "#1", "NaoNif", 1, 1, 1, NaoNIFToStr(nao));
  }

  // The address of the construction work (every element optional) and of the event.
  static const std::vector<LinhaF>& linhasEnderecoObra() {
    // The rows look up endereco_ when they are written, not when the table is built, so one static
    // table serves every note.
    static const std::vector<LinhaF> l = {
        {"Endereco", KF::tcStr, nullptr, 1, 125, nullptr, 0, "#1", "Logradouro", [](W& w) -> ValorF { return w.endereco_->Endereco; }, {}},
        {"Numero", KF::tcStr, nullptr, 1, 10, nullptr, 0, "#1", "Número do Logradouro",
         [](W& w) -> ValorF { return w.endereco_->Numero; }, {}},
        {"Complemento", KF::tcStr, nullptr, 1, 80, nullptr, 0, "#1", "Complemento",
         [](W& w) -> ValorF { return w.endereco_->Complemento; }, {}},
        {"Bairro", KF::tcStr, nullptr, 1, 60, nullptr, 0, "#1", "Bairro", [](W& w) -> ValorF { return w.endereco_->Bairro; }, {}},
        {"CodigoMunicipio", KF::tcStr, nullptr, 1, 7, nullptr, 0, "#1", "Código IBGE do município",
         [](W& w) -> ValorF { return w.endereco_->CodigoMunicipio; }, {}},
        {"Uf", KF::tcStr, nullptr, 2, 2, nullptr, 0, "#1", "Sigla da UF", [](W& w) -> ValorF { return w.endereco_->UF; }, {}},
        {"Cep", KF::tcStr, nullptr, 1, 8, nullptr, 0, "#1", "CEP", [](W& w) -> ValorF { return w.endereco_->CEP; }, {}},
    };
    return l;
  }
  static const std::vector<LinhaF>& linhasEnderecoEvento() {
    // Kept apart from the table of the construction work because the rules differ: everything but
    // the complement is required, and Uf admits 1 to 60 characters here against exactly 2 there.
    static const std::vector<LinhaF> l = {
        {"Endereco", KF::tcStr, nullptr, 1, 255, nullptr, 1, "#1", "", [](W& w) -> ValorF { return w.endereco_->Endereco; }, {}},
        {"Numero", KF::tcStr, nullptr, 1, 60, nullptr, 1, "#1", "", [](W& w) -> ValorF { return w.endereco_->Numero; }, {}},
        {"Complemento", KF::tcStr, nullptr, 1, 60, nullptr, 0, "#1", "",
         [](W& w) -> ValorF { return w.endereco_->Complemento; }, {}},
        {"Bairro", KF::tcStr, nullptr, 1, 60, nullptr, 1, "#1", "", [](W& w) -> ValorF { return w.endereco_->Bairro; }, {}},
        {"CodigoMunicipio", KF::tcStr, nullptr, 1, 7, nullptr, 1, "#1", "",
         [](W& w) -> ValorF { return w.endereco_->CodigoMunicipio; }, {}},
        {"Uf", KF::tcStr, nullptr, 1, 60, nullptr, 1, "#1", "", [](W& w) -> ValorF { return w.endereco_->UF; }, {}},
        {"Cep", KF::tcStr, nullptr, 8, 8, nullptr, 1, "#1", "", [](W& w) -> ValorF { return w.endereco_->CEP; }, {}},
    };
    return l;
  }
};

// ---------------- the reader ----------------

class TNFSeR_ISSFortaleza : public TNFSeR_ABRASFv1 {
 public:
  using TNFSeR_ABRASFv1::TNFSeR_ABRASFv1;
  std::string NomeClasse() const override { return "TNFSeR_ISSFortaleza"; }

  // The RPS is written with the types prefix, which only the batch declares: the
  // document is read without the family's prefixes.
  bool LerXml() override {
    // Replaces the text held by the reader before the base parses it, so every later lookup can
    // use bare names such as InfRps or IbsCbs.
    Arquivo = tratamento::RemoverPrefixos(Arquivo);
    return TNFSeR_ABRASFv1::LerXml();
  }

  bool LerXmlRps(XmlElement raiz) override {
    // The base reads the common part first and its verdict is returned unchanged; the reform's
    // group adds data to the note but does not alter the result, though a bad code in it still
    // throws.
    const bool ok = TNFSeR_ABRASFv1::LerXmlRps(raiz);
    if (XmlElement inf = raiz.child("InfRps")) LerIBSCBSFortaleza(inf);
    return ok;
  }

 protected:
  void LerServico(XmlElement no) override {
    TNFSeR_ABRASFv1::LerServico(no);
    // When the service group is present the NBS code is overwritten, even by an empty text, so a
    // value from an earlier read does not remain.
    if (XmlElement s = grupo(no, "Servico")) NFSe.Servico.CodigoNBS = Texto(s, "CodigoNbs");
  }
  void LerConstrucaoCivil(XmlElement no) override {
    TNFSeR_ABRASFv1::LerConstrucaoCivil(no);
    // The result may be empty, and grupo accepts an empty parent, so the next line needs no test
    // of its own.
    XmlElement c = grupo(no, "ConstrucaoCivil");
    if (XmlElement e = grupo(c, "Endereco")) lerEndereco(e, NFSe.ConstrucaoCivil.Endereco);
  }
  // Run on the RPS only: an NFS-e does not carry the event group back.
  void LerEvento(XmlElement no) override {
    // Replaces the base reading rather than extending it. Without an event group the note's event
    // stays as it was.
    XmlElement e = grupo(no, "Eventos");
    if (!e) return;
    TEvento& ev = NFSe.Servico.Evento;
    ev.xNome = Texto(e, "NomeEvento");
    ev.dtIni = DataHora(e, "DataInicioEvento");
    ev.dtFim = DataHora(e, "DataFimEvento");
    ev.idAtvEvt = Texto(e, "IdentificacaoEvento");
    // The event and the construction work share lerEndereco because their address elements have
    // the same names; just the writing rules differ.
    if (XmlElement end = grupo(e, "Endereco")) lerEndereco(end, ev.Endereco);
  }

 private:
  // A group of the family's own the layout gives once: given twice it refuses the RPS,
  // naming it and its parent, instead of the first copy being read as the note's.
  static XmlElement grupo(XmlElement pai, const char* nome) {
    // An empty parent gives an empty group, which allows lookups to be chained without a test at
    // each level.
    if (!pai) return {};
    const std::vector<XmlElement> v = pai.children(nome);
    // The exception leaves the whole read, so fields assigned before this point stay filled in on
    // the note.
    if (v.size() > 1)
      throw EZAZiDFeException(std::string("O grupo ") + nome + " de " + pai.name() +
                              " aparece mais de uma vez; o leiaute o admite uma só vez.");
    return v.empty() ? XmlElement() : v.front();
  }
  void lerEndereco(XmlElement e, TEndereco& a) {
    // All seven fields are overwritten, so an address present in the text replaces the previous
    // one entirely instead of blending with it.
    a.Endereco = Texto(e, "Endereco");
    a.Numero = Texto(e, "Numero");
    a.Complemento = Texto(e, "Complemento");
    a.Bairro = Texto(e, "Bairro");
    a.CodigoMunicipio = Texto(e, "CodigoMunicipio");
    a.UF = Texto(e, "Uf");
    a.CEP = Texto(e, "Cep");
  }
  // The document of CpfCnpj (as the writer puts it) or of a bare CNPJ/CPF.
  static std::string documento(XmlElement e) {
    // The search goes through the CpfCnpj wrapper and then the element itself, trying both
    // spellings with CNPJ before CPF. The first text that is not empty wins, so a wrapped Cpf
    // beats a bare CNPJ beside it.
    XmlElement cc = grupo(e, "CpfCnpj");
    for (XmlElement x : {cc, e})
      for (const char* n : {"Cnpj", "Cpf", "CNPJ", "CPF"}) {
        const std::string v = Texto(x, n);
        if (!v.empty()) return v;
      }
    // No document is a normal outcome, since a person may be identified by Nif or NaoNif instead.
    return {};
  }
  void lerPessoa(XmlElement e, std::string& doc, std::string& nif, TNaoNIF& nao, std::string& nome) {
    doc = documento(e);
    nif = Texto(e, "Nif");
    // Tested for presence first, because converting a missing code would have no meaning; the
    // field keeps its value when the element is absent. The other three fields are overwritten.
    if (e.child("NaoNif")) nao = Codigo(e, "NaoNif", StrToNaoNIF);
    nome = Texto(e, "Nome");
  }

  // A code of the reform's tables: an empty element leaves the field (unless the group
  // always gives it); one outside the table refuses the RPS, naming the element.
  template <class T, class F>
  static void tabela(XmlElement e, const char* nome, T& campo, F conv, bool exigido = false) {
    const std::string t = Texto(e, nome);
    // With exigido set, the empty text goes on to the conversion instead of returning here, so a
    // conversion that throws on it refuses the element.
    if (t.empty() && !exigido) return;
    try {
      // The field changes only if the conversion returns, so a refused code does not leave a
      // half-set value behind.
      campo = conv(t);
    } catch (const std::exception&) {
      RecusarCodigo(t, nome);
    }
  }

  void LerIBSCBSFortaleza(XmlElement inf) {
    XmlElement g = grupo(inf, "IbsCbs");
    // No group leaves the note's IBS/CBS data untouched.
    if (!g) return;
    TIBSCBSDPS& r = NFSe.IBSCBS;
    tabela(g, "CodigoIndicadorFinalidadeNFSe", r.finNFSe, StrTofinNFSe);
    tabela(g, "CodigoIndicadorOperacaoUsoConsumoPessoal", r.indFinal, StrToindFinal);
    r.cIndOp = Texto(g, "CodigoIndicadorOperacao");
    tabela(g, "TipoOp", r.tpOper, StrTotpOperGovNFSe);
    tabela(g, "TipoEnteGovernamental", r.tpEnteGov, StrToTipoEnteGov);
    tabela(g, "IndDest", r.indDest, StrToindDest);
    // A group that is present replaces what the note held.
    if (XmlElement refs = grupo(g, "GrupoNFSeReferenciada")) {
      // Clearing first keeps repeated reads from piling up: a text with two keys read into a note
      // that already holds two leaves two, not four.
      r.gRefNFSe.Clear();
      // As many keys and documents as the reform's group admits, never one model item per
      // empty element of an outsized text.
      for (XmlElement ref : Repetidos(refs, "ChaveNFSeReferenciada", 99))
        r.gRefNFSe.New().refNFSe = core::trimControl(ref.text());
    }
    if (XmlElement d = grupo(g, "Destinatario")) {
      TDadosdaPessoa& p = r.dest;
      // Passes the fields by reference, so identification and name go straight into the note's
      // recipient.
      lerPessoa(d, p.CNPJCPF, p.NIF, p.cNaoNIF, p.xNome);
      if (XmlElement end = grupo(d, "Endereco")) {
        p.ender.xLgr = Texto(end, "Endereco");
        p.ender.nro = Texto(end, "Numero");
        p.ender.xCpl = Texto(end, "Complemento");
        p.ender.xBairro = Texto(end, "Bairro");
        // The address goes into the national part, mirroring the writer, which takes the
        // municipality, Uf and CEP from endNac.
        p.ender.endNac.cMun = Inteiro(end, "CodigoMunicipio");
        p.ender.endNac.UF = Texto(end, "Uf");
        p.ender.endNac.CEP = Texto(end, "Cep");
      }
      if (XmlElement c = grupo(d, "Contato")) {
        p.fone = Texto(c, "Telefone");
        p.email = Texto(c, "Email");
      }
    }
    if (XmlElement i = grupo(g, "Imovel")) {
      r.imovel.inscImobFisc = Texto(i, "InscImobFisc");
      // The reader takes both the code and the address if the text has them, although the writer
      // puts out one or the other.
      r.imovel.cCIB = Texto(i, "CodigoCIB");
      if (XmlElement end = grupo(i, "Endereco")) {
        TenderImovel& a = r.imovel.ender;
        a.xLgr = Texto(end, "Endereco");
        a.nro = Texto(end, "Numero");
        a.xCpl = Texto(end, "Complemento");
        a.xBairro = Texto(end, "Bairro");
        a.CodigoMunicipio = Inteiro(end, "CodigoMunicipio");
        a.UF = Texto(end, "Uf");
        a.CEP = Texto(end, "Cep");
      }
    }
    XmlElement v = grupo(g, "Valores");
    // Without values there is nothing further to read, and what was set above stays.
    if (!v) return;
    if (XmlElement gr = grupo(v, "GrupoReeRepRes")) {
      r.valores.gReeRepRes.documentos.Clear();
      // Each new item is filled in place, and the limit of 1000 bounds how many items a text can
      // create.
      for (XmlElement doc : Repetidos(gr, "Documentos", 1000)) lerDocumento(doc, r.valores.gReeRepRes.documentos.New());
    }
    XmlElement t = grupo(v, "TributosIbsCbs");
    // Either level may be missing: an empty TributosIbsCbs result gives an empty GrupoIbsCbs and
    // the reading stops on the next line.
    XmlElement gi = grupo(t, "GrupoIbsCbs");
    if (!gi) return;
    TgIBSCBS& x = r.valores.trib.gIBSCBS;
    tabela(gi, "CST", x.CST, StrToCSTIBSCBS);
    x.cClassTrib = Texto(gi, "CodigoClassTrib");
    tabela(gi, "CodigoCreditoPresumido", x.cCredPres, StrToCredPres);
    if (XmlElement tr = grupo(gi, "GrupoInfoTributacaoRegular")) {
      // The code is demanded here because the writer opens this group just when there is one.
      tabela(tr, "CodigoSitTribReg", x.gTribRegular.CSTReg, StrToCSTIBSCBS, true);
      x.gTribRegular.cClassTribReg = Texto(tr, "CodigoClassTribReg");
    }
    if (XmlElement d = grupo(gi, "GrupoDiferimento")) {
      // The three percentages are read together, as the writer puts them out together.
      x.gDif.pDifUF = Decimal(d, "PercentualDiferimentoIbsUf");
      x.gDif.pDifMun = Decimal(d, "PercentualDiferimentoIbsMun");
      x.gDif.pDifCBS = Decimal(d, "PercentualDiferimentoCbs");
    }
  }

  void lerDocumento(XmlElement doc, TdocumentosCollectionItem& x) {
    // Each kind of document is looked for by itself, not as alternatives, so a text that carries
    // two kinds fills both parts of the item.
    if (XmlElement d = grupo(doc, "DocumentosFiscaisEletronicos")) {
      // A present electronic group must say which kind of key it holds; an empty type goes through
      // the conversion like any other text.
      tabela(d, "TipoChaveDFe", x.dFeNacional.tipoChaveDFe, StrTotipoChaveDFe, true);
      x.dFeNacional.xtipoChaveDFe = Texto(d, "DescTipoChaveDFe");
      x.dFeNacional.ChaveDFe = Texto(d, "ChaveDFe");
    }
    if (XmlElement d = grupo(doc, "DocumentosFiscaisOutro")) {
      x.docFiscalOutro.cMunDocFiscal = Inteiro(d, "CodigoMunicipioDocFiscal");
      x.docFiscalOutro.nDocFiscal = Texto(d, "NumeroDocumentoFiscal");
      // The same element name as in the electronic group, but meant for xDocFiscal here, as in the
      // writer.
      x.docFiscalOutro.xDocFiscal = Texto(d, "DescTipoChaveDFe");
    }
    if (XmlElement d = grupo(doc, "DocumentosOutro")) {
      x.docOutro.nDoc = Texto(d, "NumeroDocumentoOutro");
      x.docOutro.xDoc = Texto(d, "DescDocumentoOutro");
    }
    if (XmlElement f = grupo(doc, "Fornecedor")) lerPessoa(f, x.fornec.CNPJCPF, x.fornec.NIF, x.fornec.cNaoNIF, x.fornec.xNome);
    // Dates, type and value sit directly under the document element, beside the group that
    // identifies it.
    x.dtEmiDoc = Data(doc, "DataEmissaoDocumento");
    x.dtCompDoc = Data(doc, "DataCompetenciaDocumento");
    tabela(doc, "TipoReeRepRes", x.tpReeRepRes, StrTotpReeRepRes);
    x.xTpReeRepRes = Texto(doc, "DescTipoReeRepRes");
    x.vlrReeRepRes = Decimal(doc, "ValorReeRepRes");
  }
};

// ---------------- the provider ----------------

class TZAZiNFSeProviderISSFortaleza : public TZAZiNFSeProviderFamiliaV1 {
 public:
  // Binds the provider to the operation table at the top, which outlives it.
  explicit TZAZiNFSeProviderISSFortaleza(TZAZiNFSeX& c) : TZAZiNFSeProviderFamiliaV1(c, FamiliaISSFortaleza()) {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV1::Configuracao();
    ConfigGeral().QuebradeLinha = ";";
    // ns3 prefixes the messages and ns4 the types. The second must stay equal to the writer's
    // PrefixoPadrao.
    ConfigMsgDados().Prefixo = "ns3";
    ConfigMsgDados().PrefixoTS = "ns4";
    // These two names must match the elements that PrepararCancelaNFSe builds, because the
    // signature is tied to them by name.
    ConfigMsgDados().CancelarNFSe.InfElemento = "Prestador";
    ConfigMsgDados().CancelarNFSe.DocElemento = "CancelarNfseEnvio";
    // The batch is signed on its Id; the queries, which carry none, are signed whole (the
    // NFS-e query by period is the same message as by number), and so is the
    // cancellation on its provider group (no Id either).
    TConfigAssinar& a = ConfigAssinar();
    a.LoteRps = a.ConsultarSituacao = a.ConsultarLote = a.ConsultarNFSeRps = a.ConsultarNFSe = a.CancelarNFSe = true;
    a.ConsultarNFSePorFaixa = true;
    a.ReferenciaDocumento = true;
    ConfigSchemas().Validar = false;
  }
  // The namespaces are the site's (the city table's XMLNameSpace of the environment)
  // followed by each message's schema.
  void AposCarregarURL() override {
    // Every namespace below depends on the environment, so a switch between production and
    // homologation takes effect only after this has run again.
    const bool producao = ConfigGeral().Ambiente == TZAZiTipoAmbiente::taProducao;
    std::string site = (producao ? ConfigWebServices().Producao : ConfigWebServices().Homologacao).XMLNameSpace;
    // Applies when the city table gives no site for the environment; a filled value is used
    // exactly as it stands, so it should not end with a slash, since each suffix brings its own.
    if (site.empty()) site = "http://www.ginfes.com.br";
    TConfigMsgDados& m = ConfigMsgDados();
    m.XmlRps.xmlns = site + "/tipos_v03.xsd";
    m.LoteRps.xmlns = site + "/servico_enviar_lote_rps_envio_v03.xsd";
    m.ConsultarSituacao.xmlns = site + "/servico_consultar_situacao_lote_rps_envio_v03.xsd";
    m.ConsultarLote.xmlns = site + "/servico_consultar_lote_rps_envio_v03.xsd";
    m.ConsultarNFSeRps.xmlns = site + "/servico_consultar_nfse_rps_envio_v03.xsd";
    m.ConsultarNFSe.xmlns = site + "/servico_consultar_nfse_envio_v03.xsd";
    // Unlike its neighbours, this name has no version suffix.
    m.CancelarNFSe.xmlns = site + "/servico_cancelar_nfse_envio";
    // The header is assembled as plain text, so the site is escaped: an ampersand or a quote in it
    // would otherwise break the attribute.
    m.DadosCabecalho = "<ns2:cabecalho versao=\"3\" xmlns:ns2=\"" + MensagemXml::escapar(site + "/cabecalho_v03.xsd") +
                       "\"><versaoDados>3</versaoDados></ns2:cabecalho>";
  }
  std::string ServicoNamespace() override {
    const bool producao = ConfigGeral().Ambiente == TZAZiTipoAmbiente::taProducao;
    const TWebserviceInfo& w = producao ? ConfigWebServices().Producao : ConfigWebServices().Homologacao;
    // When the table names no namespace, the address of the batch service stands in for it.
    return w.NameSpace.empty() ? w.Recepcionar : w.NameSpace;
  }
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_ISSFortaleza>(*this, nfse);
  }
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override {
    return TNFSeRClass::Criar<TNFSeR_ISSFortaleza>(*this, nfse);
  }

  // The provider and the note's number; no code or reason is asked for or sent.
  void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) override {
    // Trimmed before the test, so a number made of blanks counts as missing, and \" 123 \" is sent
    // as 123.
    const std::string numero = core::trimControl(r.InfCancelamento.NumeroNFSe);
    if (numero.empty()) {
      AdicionarErro(r, "X108", "Número da NFSe não informado.");
      // Returns before ArquivoEnvio is assigned, leaving an error in the response and no new
      // message.
      return;
    }
    TNFSeParamsResponse p;
    AplicarNamespace(ConfigMsgDados().CancelarNFSe, p);
    // Removes the version suffix if the namespace has one: a name ending in
    // servico_cancelar_nfse_envio_v03.xsd loses _v03.xsd, and one without it passes unchanged.
    const std::string ns = core::replaceAll(p.NameSpace, "_v03.xsd", "");
    const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
    MensagemXml m;
    // The root and the provider group are opened here and closed two statements below, in reverse
    // order; the registration is added between, while the provider group is still open.
    m.abrir(p.Prefixo + "CancelarNfseEnvio", ns).abrir(p.Prefixo + "Prestador").elemento(p.Prefixo2 + "Cnpj", Digitos(e.CNPJ));
    GetInscMunicipal(m, e.InscMun, p.Prefixo2);
    m.fechar(p.Prefixo + "Prestador").elemento(p.Prefixo + "NumeroNfse", numero).fechar(p.Prefixo + "CancelarNfseEnvio");
    // Assigned last, once every element is closed, so the signing step receives a complete
    // message.
    r.ArquivoEnvio = m.texto();
  }

  // The answer's Sucesso and DataHora at its root; a Sucesso other than true is no
  // cancellation, messages or not.
  void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) override {
    pd_xml::XmlDocument d = LerResposta(r);
    // An empty document ends the handling with the response as LerResposta left it.
    if (d.empty()) return;
    pd_xml::XmlElement raiz = d.root();
    // An answer whose flag or date cannot be read is refused whole, the element named.
    const std::string s = core::lowerAscii(Texto(raiz, "Sucesso"));
    const std::string dh = Texto(raiz, "DataHora");
    // Both values are checked before anything is stored. Just the first problem is named, the flag
    // before the date: \"sim\" gives Sucesso, and \"true\" with an unreadable date gives DataHora.
    // An empty flag is readable but counts below as no confirmation.
    const char* ilegivel = !s.empty() && s != "true" && s != "false" && s != "1" && s != "0" ? "Sucesso"
                           : !dh.empty() && LerDataHora(dh).isEmpty()                          ? "DataHora"
                                                                                                : nullptr;
    if (ilegivel) {
      // Quotes the text of the element again rather than the lowered copy, so the message shows
      // the case that was received.
      AdicionarErro(r, "X999", std::string("Erro de Conexão: Conteúdo inválido em ") + ilegivel + ": " +
                                   Texto(raiz, ilegivel));
      r.Sucesso = false;
      return;
    }
    // Runs before the checks below because they count the errors it collects.
    ProcessarMensagemErros(raiz, r);
    TRetCancelamento& rc = r.RetCancelamento;
    const bool sucesso = s == "true" || s == "1";
    // Normalised, so an answer of \"1\" or \"TRUE\" is stored as \"true\".
    rc.Sucesso = sucesso ? "true" : "false";
    rc.DataHora = LerDataHora(dh);
    // Emptied first so that a status from an earlier cancellation does not survive a refusal.
    rc.Situacao.clear();
    // Adds an error of its own just when the service gave none: \"false\" without messages yields
    // one X204, and \"false\" with one message keeps that message alone.
    if (!sucesso && r.Erros.Count() == 0)
      AdicionarErro(r, "X204", "Confirmação do Cancelamento não encontrada.", "O webservice não confirmou o cancelamento.");
    // The number of errors decides, not the flag alone: \"true\" accompanied by an error message
    // is still a failure.
    r.Sucesso = r.Erros.Count() == 0;
    if (!r.Sucesso) return;
    rc.Situacao = "Cancelado";
    // The number comes from the request, trimmed as it was when sent.
    rc.Pedido.IdentificacaoNfse.Numero = core::trimControl(r.InfCancelamento.NumeroNFSe);
  }
};

}  // namespace

// The provider class has internal linkage, so other source files reach it through this function
// and see just the base type.
std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSFortaleza(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderISSFortaleza>(c);
}

}  // namespace orvane::dfe::nfse
