/*
 * Reads, signs, checks, names, stores and mails single documents, and keeps the list that loads
 * them from text. Loading strips the XML declarations, parses the text under a wrapper element,
 * cuts out each document and hands the pieces one by one to new items. An item carries two texts,
 * the original XML and the signed one, and replacing the original also resets the signed one.
 * Missing texts are made on demand through GerarXML and Assinar. Refusals leave through the
 * component as the family's exception, while the signature and business-rule checks answer false
 * with an error text.
 */
#include "dfe/common/documentlist.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <ostream>
#include <system_error>

#include "core/text.h"
#include "dfe/common/documentcomponent.h"
#include "dfe/common/leitura.h"
#include "dfe/common/maillink.h"
#include "dfe/common/xmlwriter.h"
#include "platform/dfe/certificate.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/signer.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe {

namespace pd = platform::dfe;

namespace {

constexpr const char* kDeclaracaoUtf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// The text after its XML declaration (all of it without one).
std::string semDeclaracaoXml(const std::string& text) {
  std::size_t start = text.find_first_not_of(" \t\r\n");
  // Blanks before the declaration go with it; a declaration that is never closed leaves nothing.
  if (start == std::string::npos || text.compare(start, 5, "<?xml") != 0) return text;
  std::size_t end = text.find("?>", start);
  return end == std::string::npos ? std::string() : text.substr(end + 2);
}

// The text without the declarations of the documents after the first: files saved one
// after the other each begin with their own, which may stand nowhere but at the head of
// one document. Character data and comments are kept as they are.
std::string semDeclaracoesSeguintes(const std::string& text) {
  std::string r;
  r.reserve(text.size());
  auto copiarAte = [&](std::size_t& i, std::string_view fim) {
    std::size_t f = text.find(fim, i);
    std::size_t ate = f == std::string::npos ? text.size() : f + fim.size();
    r.append(text, i, ate - i);
    i = ate;
  };
  // The loop head has no step because each branch moves i itself. A CDATA section or comment is
  // copied through its end mark, so a "<?xml" inside it survives; without an end mark the rest of
  // the text is copied.
  for (std::size_t i = 0; i < text.size();) {
    if (text.compare(i, 9, "<![CDATA[") == 0) {
      copiarAte(i, "]]>");
    } else if (text.compare(i, 4, "<!--") == 0) {
      copiarAte(i, "-->");
    } else if (text.compare(i, 5, "<?xml") == 0 && i + 5 < text.size() &&
               (text[i + 5] == ' ' || text[i + 5] == '\t' || text[i + 5] == '\r' || text[i + 5] == '\n' ||
                text[i + 5] == '?')) {
      std::size_t f = text.find("?>", i);
      i = f == std::string::npos ? text.size() : f + 2;
    } else {
      r += text[i++];
    }
  }
  return r;
}

// Whether the declaration at the head of the text names an encoding other than UTF-8.
bool outraCodificacao(const std::string& text) {
  std::size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string::npos || text.compare(start, 5, "<?xml") != 0) return false;
  std::size_t end = text.find("?>", start);
  std::string decl = core::lowerAscii(text.substr(start, end == std::string::npos ? 0 : end - start));
  std::size_t enc = decl.find("encoding");
  return enc != std::string::npos && decl.find("utf-8", enc) == std::string::npos;
}

}  // namespace

// Takes the root when it has the name, otherwise an element found from it, so a document inside a
// processed wrapper is reached. Malformed XML throws; an absent element or another namespace gives
// an empty string, and a null nameSpace skips that test.
std::string ExtrairElemento(const std::string& xml, const std::string& raiz, const char* nameSpace) {
  pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(xml);
  pd::XmlElement root = doc.root();
  pd::XmlElement e = root && root.name() == raiz ? root : root ? root.find(raiz) : pd::XmlElement();
  if (!e || (nameSpace && e.namespaceUri() != nameSpace)) return {};
  return e.standaloneXml();
}

// ---------------- DocumentItem ----------------

DocumentItem::DocumentItem(DocumentComponent& componente, const DocumentKind& kind)
    : componente_(componente), kind_(kind) {}
DocumentItem::~DocumentItem() = default;

void DocumentItem::SetXMLOriginal(const std::string& text) {
  // The UTF-8 declaration is looked for in the first 50 bytes only; when it is there, the text is
  // kept byte for byte.
  std::string head = core::lowerAscii(text.substr(0, 50));
  std::size_t enc = head.find("encoding");
  if (enc != std::string::npos && head.find("utf-8", enc) != std::string::npos) {
    xmlOriginal_ = text;
  } else {
    // Stored as UTF-8 under the UTF-8 declaration: a text declared in another encoding
    // is converted from it, never relabelled with its bytes unchanged.
    std::string corpo = semDeclaracaoXml(text);
    corpo = outraCodificacao(text) ? core::cp1252ToUtf8(corpo) : core::decodeLegacyText(corpo);
    xmlOriginal_ = kDeclaracaoUtf8 + corpo;
  }
  // A signed text kept from before would belong to another original. When no signature tag is
  // found the member is emptied, which makes XMLAssinado sign again.
  xmlAssinado_ = core::lowerAscii(xmlOriginal_).find("<signature") != std::string::npos ? xmlOriginal_ : std::string();
}

const std::string& DocumentItem::XMLAssinado() {
  if (xmlAssinado_.empty()) Assinar();
  return xmlAssinado_;
}

bool DocumentItem::VerificarAssinatura() {
  const std::string& text = xmlAssinado_.empty() ? xmlOriginal_ : xmlAssinado_;
  std::string el;
  try {
    el = ExtrairElemento(text, Raiz(), kind_.nameSpace);
  } catch (const std::exception& e) {
    // Unreadable XML becomes an error text and false, so the list can go on to check its other
    // items.
    erroValidacao_ = e.what();
    return false;
  }
  if (el.empty()) {
    erroValidacao_ = Raiz() + " não encontrada no XML";
    return false;
  }
  pd::SignatureCheck c = pd::verifySignature(el, kind_.infElemento);
  if (c.valid) return true;
  erroValidacao_ = std::string("Falha na validação da assinatura ") + kind_.doDocumento + ": " +
                   std::to_string(Numero()) + "\n" + c.message;
  return false;
}

std::string DocumentItem::CalcularNomeArquivoCompleto(std::string nome, std::string path) const {
  if (nome.empty()) {
    if (NumID().empty()) componente_.Recusar("ID Inválido. Impossível Salvar XML");
    nome = NumID() + kind_.sufixoArquivo;
  }
  // A name that brings its own folder wins over path. With path "out", "a.xml" gives "out/a.xml",
  // while "sub/a.xml" comes back unchanged. A blank path stands for PastaDoDocumento.
  if (std::filesystem::path(nome).has_parent_path()) return nome;
  std::filesystem::path folder;
  if (core::trimControl(path).empty()) {
    try {
      folder = PastaDoDocumento();
    } catch (const EZAZiException& e) {
      componente_.Recusar(e.what());
    }
  } else {
    folder = core::trimControl(path);
  }
  return (folder / nome).string();
}

bool DocumentItem::GravarXML(const std::string& nomeArquivo, const std::string& pathArquivo) {
  if (xmlOriginal_.empty()) GerarXML();
  NomeArq = CalcularNomeArquivoCompleto(nomeArquivo, pathArquivo);
  std::filesystem::path p(NomeArq);
  try {
    componente_.Gravar(p.filename().string(), xmlOriginal_, p.parent_path());
  } catch (const EZAZiException& e) {
    componente_.Recusar(e.what());
  }
  return true;
}

bool DocumentItem::GravarStream(std::ostream& saida) {
  if (xmlOriginal_.empty()) GerarXML();
  saida << xmlOriginal_;
  return static_cast<bool>(saida);
}

void DocumentItem::EnviarEmail(const std::string& para, const std::string& assunto,
                               const std::vector<std::string>& mensagem, bool enviaPDF,
                               const std::vector<std::string>& cc, const std::vector<std::string>& anexos,
                               const std::vector<std::string>& replyTo, bool manterPDFSalvo,
                               const std::vector<std::string>& bcc) {
  // The component's EnviarEmail tests this too, but by then the XML and the PDF would have been
  // made for nothing.
  if (!componente_.MAIL) componente_.Recusar("Componente ZAZiMail não associado");
  TMensagemDFe m{para, assunto, mensagem, cc, bcc, replyTo, anexos};
  if (xmlOriginal_.empty()) GerarXML();
  m.Documento = xmlOriginal_;
  m.NomeDocumento = NumID() + kind_.sufixoArquivo;
  const std::string pdf = enviaPDF ? PdfDoDocumento() : std::string();
  if (!pdf.empty()) m.Anexos.push_back(pdf);
  auto apagar = [&] {
    std::error_code ec;
    // Deletes only the PDF made for this mail, not the caller's attachments. The error code keeps
    // a failed deletion from throwing in place of the mail's own exception.
    if (!pdf.empty() && !manterPDFSalvo) std::filesystem::remove(pdf, ec);
  };
  try {
    componente_.EnviarEmail(m);
  } catch (...) {
    apagar();
    throw;
  }
  apagar();
}

void DocumentItem::AplicarOpcoes(ZERUdOveRuzizeOptions& o) const {
  const DocumentSettings& c = componente_.Ajustes();
  const TGeralConf& g = c.GrupoGeral();
  const DocumentFilesConf& a = c.GrupoArquivos();
  o.FormatoAlerta = g.FormatoAlerta;
  o.RetirarAcentos = g.RetirarAcentos;
  o.RetirarEspacos = g.RetirarEspacos;
  o.IdentarXML = g.IdentarXML;
  o.QuebraLinha = c.WebServices.QuebradeLinha;
  o.NormatizarMunicipios = a.NormatizarMunicipios;
  o.PathArquivoMunicipios = a.PathArquivoMunicipios.string();
}

void DocumentItem::SeguirChave(const std::string& idAntes, const std::string& idAgora) {
  // NumID must already give the new key here. With the suffix "-cte.xml", "out/111-cte.xml"
  // becomes "out/222-cte.xml" when the key goes from 111 to 222; an item without a file name stays
  // without one.
  if (!NomeArq.empty() && idAgora != idAntes)
    NomeArq = CalcularNomeArquivoCompleto("", std::filesystem::path(NomeArq).parent_path().string());
}

void DocumentItem::ConferirTitular(const pd::XmlSigner& signer, const std::string& cnpj) {
  try {
    signer.certificate().checkHolder(cnpj);
  } catch (const pd::DfeError& e) {
    componente_.Recusar(e.what());
  }
}

pd::SignatureValues DocumentItem::AssinarDocumento(const pd::XmlSigner& signer, pd::XmlDocument& doc,
                                                  const std::string& prefixo) {
  try {
    return signer.sign(doc, Raiz(), kind_.infElemento);
  } catch (const pd::DfeError& e) {
    // A token that failed (removed, locked) is opened again on the next signature.
    if (!signer.certificate().tokenLabel().empty()) componente_.SetCertificado(nullptr);
    // Only the exception is read from here on: SetCertificado also drops the component's signer,
    // which may be the object that signer refers to.
    componente_.Recusar(prefixo + e.what());
  }
}

// Writes the signed text, where GravarXML writes the original, so it belongs after signing. A
// NomeArq already set is kept as the target.
void DocumentItem::GravarAssinado() {
  if (NomeArq.empty()) NomeArq = CalcularNomeArquivoCompleto("", "");
  std::filesystem::path file = NomeArq;
  try {
    componente_.Gravar(file.filename().string(), xmlAssinado_, file.parent_path());
  } catch (const EZAZiException& e) {
    componente_.Recusar(e.what());
  }
}

// Stores both texts before it raises, so the full detail stays on the item even when
// ExibirErroSchema lets only the short text into the message.
void DocumentItem::falhaDeValidacao(const std::string& prefixo, const std::string& detalhe) {
  erroValidacao_ = prefixo + kind_.doDocumento + ": " + std::to_string(Numero()) + "\n" + alertas_;
  erroValidacaoCompleto_ = erroValidacao_ + "\n" + detalhe;
  componente_.Recusar(componente_.ConfGeral().ExibirErroSchema ? erroValidacaoCompleto_ : erroValidacao_);
}

void DocumentItem::FalhaNosDados(const std::string& detalhe) {
  falhaDeValidacao("Falha na validação dos dados ", detalhe);
}

void DocumentItem::FalhaNoModal(const std::string& detalhe) { falhaDeValidacao("Falha na validação do Modal ", detalhe); }

// ---------------- DocumentList ----------------

DocumentList::~DocumentList() = default;

// Items are held by pointer, so the reference stays valid while the list grows, until the item is
// deleted.
DocumentItem& DocumentList::Adicionar() { return *items_.emplace_back(Novo()); }

DocumentItem& DocumentList::Inserir(std::size_t index) {
  // An index past the end appends: 9 in a list of 3 becomes 3.
  index = std::min(index, items_.size());
  return **items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), Novo());
}

void DocumentList::Delete(std::size_t index) {
  if (index < items_.size()) items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
}

bool SemDigitos(const std::string& text) { return text.find_first_of("0123456789") == std::string::npos; }

DocumentItem* DocumentList::PelaChave(const std::string& chave) {
  std::string k = pd::onlyDigits(chave);
  // Without this, a text without digits would match an item whose NumID is empty.
  if (k.empty()) return nullptr;
  for (auto& i : items_)
    if (i->NumID() == k) return i.get();
  return nullptr;
}

void DocumentList::GerarTodos() {
  for (auto& i : items_) i->GerarXML();
}

// An exception ends the loop: items before it stay signed and later ones are not reached.
void DocumentList::Assinar() {
  for (auto& i : items_) i->Assinar();
}

void DocumentList::Validar() {
  for (auto& i : items_) i->Validar();
}

// Joins the errors of all failing items instead of stopping at the first. An empty list fails
// here, whereas ValidarRegrasdeNegocios answers true for one.
bool DocumentList::VerificarAssinatura(std::string& erros) {
  erros.clear();
  if (items_.empty()) {
    erros = kind_.nenhumCarregado;
    return false;
  }
  bool ok = true;
  for (auto& i : items_)
    if (!i->VerificarAssinatura()) {
      ok = false;
      erros += i->ErroValidacao() + "\n";
    }
  return ok;
}

bool DocumentList::ValidarRegrasdeNegocios(std::string& erros) {
  erros.clear();
  bool ok = true;
  for (auto& i : items_)
    if (!i->ValidarRegrasdeNegocios()) {
      ok = false;
      erros += i->ErroRegrasdeNegocios() + "\n";
    }
  return ok;
}

void DocumentList::ImprimirConfirmados() {
  for (auto& i : items_)
    if (i->Confirmado()) i->Imprimir();
}

DocumentItem& DocumentList::AdicionarLido(const std::function<void(DocumentItem&)>& ler) {
  DocumentItem& item = Adicionar();
  try {
    ler(item);
  } catch (...) {
    // Takes back the item added above, which is the last one as long as ler adds none to this list
    // itself.
    items_.pop_back();
    throw;
  }
  return item;
}

bool DocumentList::LoadFromString(const std::string& xml, bool gerar) {
  std::string text = xml;
  // A byte order mark would stand before "<?xml" and hide the declaration from the steps that
  // follow.
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  // The declaration decides the encoding: UTF-8 unless it names another one.
  bool outra = outraCodificacao(text);
  // Runs only after the encoding was read from the declaration. The declarations have to go
  // because none may stand inside the wrapper element added below.
  text = semDeclaracoesSeguintes(semDeclaracaoXml(text));
  if (outra) text = core::cp1252ToUtf8(text);
  // The pieces are the parsed root elements: at the top of the text (several may stand
  // one after the other) or under one wrapper element.
  pd::XmlDocument doc;
  try {
    // A text such as "<A/><B/>" has two roots and would not parse alone; wrapped, A and B are
    // children of one root.
    doc = pd::XmlDocument::parseUntrusted("<orvaneLote>" + text + "</orvaneLote>");
  } catch (const std::exception& e) {
    componente_.Recusar(kind_.textoIlegivel + std::string(e.what()));
  }
  auto em = [](const std::vector<std::string>& nomes, const std::string& nome) {
    return std::find(nomes.begin(), nomes.end(), nome) != nomes.end();
  };
  auto documento = [&](pd::XmlElement e) {
    if (em(kind_.raizes, e.name())) return true;
    // A processed wrapper counts only when a document is its direct child; it is then kept whole,
    // with what stands beside the document.
    if (!em(kind_.processados, e.name())) return false;
    for (pd::XmlElement f = e.firstChild(); f; f = f.nextSibling())
      if (em(kind_.raizes, f.name())) return true;
    return false;
  };
  // A real document takes kilobytes, so no text of real documents comes near this
  // count; a text of thousands of empty ones would otherwise hold a model for each,
  // gigabytes for one text. It is refused before any is added.
  std::vector<std::string> pecas;
  auto juntar = [&](pd::XmlElement e) {
    // Tested before the piece is added, so exactly the limit is accepted and the next document is
    // refused.
    if (pecas.size() == kMaxDocumentosDoTexto)
      componente_.Recusar("O texto contém mais de " + std::to_string(kMaxDocumentosDoTexto) +
                          " documentos; nenhum foi carregado.");
    pecas.push_back(e.standaloneXml());
  };
  for (pd::XmlElement e = doc.root().firstChild(); e; e = e.nextSibling()) {
    if (documento(e)) {
      juntar(e);
      // Without this, the document inside a processed wrapper would be taken a second time by the
      // loop below.
      continue;
    }
    // Goes one level further down and no deeper. A batch element around two documents is itself no
    // document, so its two children become two pieces.
    for (pd::XmlElement f = e.firstChild(); f; f = f.nextSibling())
      if (documento(f)) juntar(f);
  }
  // A piece that cannot be read removes its own item and raises; the pieces read before it stay in
  // the list.
  for (const std::string& p : pecas)
    AdicionarLido([&](DocumentItem& item) {
      item.LerXML(p);
      if (gerar) item.GerarXML();
    });
  return !items_.empty();
}

bool DocumentList::LoadFromFile(const std::filesystem::path& caminho, bool gerar) {
  std::ifstream in(caminho, std::ios::binary);
  if (!in) componente_.Recusar("Arquivo: " + caminho.string() + " não encontrado.");
  const std::string text = leitura::TextoDoFluxo(in);
  // Marks where the new items begin, so earlier ones keep their file names. Several documents from
  // one file all get its path.
  std::size_t antes = items_.size();
  bool ok = LoadFromString(text, gerar);
  for (std::size_t i = antes; i < items_.size(); ++i) items_[i]->NomeArq = caminho.string();
  return ok;
}

bool DocumentList::LoadFromStream(std::istream& in, bool gerar) {
  // The state is cleared first because seekg does nothing while the fail bit of an earlier read is
  // set.
  in.clear();
  in.seekg(0);
  return LoadFromString(leitura::TextoDoFluxo(in), gerar);
}

bool DocumentList::GravarXML(const std::filesystem::path& caminho) {
  std::string nome, pasta;
  std::error_code ec;
  // A path with an extension that is no existing folder is a file name: "out/a.xml" splits into
  // "a.xml" and "out", while "out" alone is a folder. An empty path leaves both parts empty, and
  // each item then uses its own name and folder.
  if (!caminho.empty() && !std::filesystem::is_directory(caminho, ec) && caminho.has_extension()) {
    nome = caminho.filename().string();
    pasta = caminho.parent_path().string();
  } else {
    pasta = caminho.string();
  }
  // Under one name the documents would overwrite one another, so this is refused before any is
  // written.
  if (!nome.empty() && items_.size() > 1)
    componente_.Recusar(std::string("Um nome de arquivo serve a um só ") + componente_.Familia().nome + ": " +
                        std::to_string(items_.size()) + " carregados.");
  for (auto& i : items_)
    if (!i->GravarXML(nome, pasta)) return false;
  return true;
}

}  // namespace orvane::dfe
