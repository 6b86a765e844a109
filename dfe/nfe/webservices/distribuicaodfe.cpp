/*
 * Asks the distribution service for documents by NSU or by key and files what comes back. The
 * reader unpacks the items and names them, using the folder this class chooses for each kind of
 * document. The items are then listed and, if the settings allow, written to disk. The log text is
 * taken from the last parsed answer.
 */
#include "dfe/nfe/webservices/distribuicaodfe.h"

#include "core/text.h"
#include "dfe/nfe/component.h"

namespace orvane::dfe::nfe {

TDistribuicaoDFe::TDistribuicaoDFe(TZAZiNFe& owner) : TNFeWebService(owner) { Clear(); }
TDistribuicaoDFe::~TDistribuicaoDFe() = default;

// The header element is emptied, unlike the body element, which gets this service's own name. The
// list of file names is emptied only here, while TratarResposta appends to it, so without a Clear
// the names of several queries add up.
void TDistribuicaoDFe::Clear() {
  TNFeWebService::Clear();
  Status = TStatusZAZiNFe::stDistDFeInt;
  Layout = TLayOut::LayDistDFeInt;
  ArqEnv = "con-dist-dfe";
  ArqResp = "dist-dfe";
  BodyElement = "nfeDistDFeInteresse";
  HeaderElement.clear();
  retorno_ = std::make_unique<TRetDistDFeInt>("NFe");
  nomeArq_.clear();
  listaArqs_.clear();
}

void TDistribuicaoDFe::DefinirURL() {
  Layout = TLayOut::LayDistDFeInt;
  // The region is always "AN", so the configured state has no part in choosing the address.
  LerServico(ModeloDaChave(chNFe), "AN", Cfg().WebServices.Ambiente, VersaoDFToDbl(Cfg().Geral.VersaoDF()));
}

void TDistribuicaoDFe::DefinirServicoEAction() {
  Servico = UrlBaseWsdl() + "NFeDistribuicaoDFe";
  SoapAction = Servico + "/nfeDistDFeInteresse";
}

void TDistribuicaoDFe::DefinirDadosMsg() {
  TDistDFeInt m(VersaoServico, true, "chNFe", "consChNFe", "nfeDadosMsg",
                "xmlns=\"" + TZAZiNFe::GetNameSpaceURI() + "\"");
  m.tpAmb = Cfg().WebServices.Ambiente;
  m.cUFAutor = cUFAutor;
  m.CNPJCPF = CNPJCPF;
  m.ultNSU = core::trimControl(ultNSU);
  m.NSU = core::trimControl(NSU);
  m.Chave = core::trimControl(chNFe);
  DadosMsg = m.GerarXML();
}

// Picks the folder by the item's schema. A schema outside the four cases gives an empty path.
std::filesystem::path TDistribuicaoDFe::PastaDistribuicao(const TdocZipCollectionItem& item) const {
  const TArquivosConfNFe& a = nfe_.Configuracoes.Arquivos;
  core::DateTime data;
  if (a.EmissaoPathNFe) {
    // The first date that is filled wins: the document's issue, then the event summary, then the
    // full event. An item that has only procEvento.dhEvento gets there after two empty ones. With
    // EmissaoPathNFe off the date stays empty.
    data = item.resDFe.dhEmi;
    if (data.isEmpty()) data = item.resEvento.dhEvento;
    if (data.isEmpty()) data = item.procEvento.dhEvento;
  }
  switch (item.schema) {
    case TSchemaDFe::schresEvento:
      // The identification comes from the event, while the name and the state registration come
      // from the document summary of the same item.
      return a.GetPathDownloadEvento(item.resEvento.tpEvento, item.resDFe.xNome, item.resEvento.CNPJCPF,
                                     item.resDFe.IE, data);
    case TSchemaDFe::schprocEventoNFe:
      return a.GetPathDownloadEvento(item.procEvento.tpEvento, item.resDFe.xNome, item.procEvento.CNPJ,
                                     item.resDFe.IE, data);
    case TSchemaDFe::schresNFe:
    case TSchemaDFe::schprocNFe:
      return a.GetPathDownload(item.resDFe.xNome, item.resDFe.CNPJCPF, item.resDFe.IE, data);
    default: return {};
  }
}

bool TDistribuicaoDFe::TratarResposta() {
  LerResultado({"nfeDistDFeInteresseResult", "nfeResultMsg"});
  ExigirResposta();
  retorno_ = std::make_unique<TRetDistDFeInt>("NFe");
  TRetDistDFeInt& r = *retorno_;
  r.XmlRetorno = RetWS;
  // Only the NF-e family's items get a folder; the name is the reader's (digits of the
  // key or of the event id), so the file stays in the folder it is given.
  r.PastaDoItem = [this](const TdocZipCollectionItem& item) -> std::filesystem::path {
    switch (item.schema) {
      case TSchemaDFe::schresNFe:
      case TSchemaDFe::schresEvento:
      case TSchemaDFe::schprocNFe:
      case TSchemaDFe::schprocEventoNFe: return PastaDistribuicao(item);
      default: return {};
    }
  };
  // A reply that cannot be read whole is refused before any of its files is written.
  // An item that could not be unpacked or read keeps nothing and is only flagged: the
  // distribution screen stores the others and asks for it again from its NSU on.
  if (!r.LerXml()) {
    Msg = "Falha ao ler a resposta da distribuição: " + r.ErroLeitura;
    // Reports the failure through Msg and a false result instead of raising.
    return false;
  }
  const TArquivosConfNFe& a = Cfg().Arquivos;
  for (TdocZipCollectionItem& item : r.docZip) {
    if (item.XML.empty()) continue;
    bool nfe = item.schema == TSchemaDFe::schresNFe || item.schema == TSchemaDFe::schprocNFe;
    bool evento = item.schema == TSchemaDFe::schresEvento || item.schema == TSchemaDFe::schprocEventoNFe;
    if (!nfe && !evento) {
      // No file is written for other kinds of document, so the item must not keep a name that
      // points to one.
      item.NomeArq.clear();
      continue;
    }
    if (item.NomeArq.empty()) continue;
    // After the loop this holds the last name, while the list holds them all, including those of
    // items the settings keep from being written.
    nomeArq_ = item.NomeArq;
    listaArqs_.push_back(item.NomeArq);
    // Events need both switches: with Salvar on and SalvarEvento off, invoices are written and
    // events are only listed.
    if (a.Salvar && (nfe || a.SalvarEvento)) {
      std::filesystem::path p(item.NomeArq);
      // The reader's name holds folder and file together; "pasta/123.xml" is split into "123.xml"
      // and "pasta" for the call.
      nfe_.Gravar(p.filename().string(), item.XML, p.parent_path());
    }
  }
  Msg = r.xMotivo;
  // The code is judged after the files are written, so a false result does not mean that nothing
  // was saved.
  return r.cStat == 137 || r.cStat == 138;
}

std::string TDistribuicaoDFe::TextoDeLog() {
  const TRetDistDFeInt& r = *retorno_;
  return "Versão Layout: " + r.versao + " \r\nAmbiente: " + tpAmbToStr(r.tpAmb) + " \r\nVersão Aplicativo: " +
         r.verAplic + " \r\nStatus Código: " + std::to_string(r.cStat) + " \r\nStatus Descrição: " + r.xMotivo +
         " \r\nResposta: " + DataHoraLog(r.dhResp) + " \r\nÚltimo NSU: " + r.ultNSU + " \r\nMáximo NSU: " + r.maxNSU +
         " \r\n";
}

// The exception is not used; its details do not appear in this fixed text.
std::string TDistribuicaoDFe::TextoDeFalha(const std::exception&) {
  return "WebService Distribuição de DFe:\r\n- Inativo ou Inoperante tente novamente.";
}

}  // namespace orvane::dfe::nfe
