/*
 * Keeps the certificate settings of the session's company and hands them to the fiscal document
 * components. Ler() and Gravar() move the settings between the page and the empresacertificado
 * record, while the file's bytes live apart in arquivocertificado, written by AdicionarArquivo()
 * and read by ObterCertificado(). The Aplicar() overloads receive a page and those bytes from the
 * caller and share one template, so each component is configured alike. They work from the page
 * they are given, which need not have been saved first.
 */
#include "einvoice/settings/controller/certificado.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

#include "session/classe/arquivo.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "dfe/ane/component.h"
#include "dfe/cte/component.h"
#include "dfe/mdfe/component.h"
#include "dfe/nfe/component.h"
#include "dfe/nfcom/component.h"
#include "dfe/nfse/core/componente.h"
#include "session/company/orm/empresa_detalhe.h"
#include "persistence/model/instalacao.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/dfe/certificate.h"
#include "platform/dfe/errors.h"

namespace orvane::einvoice {

namespace {

// The reference under which the form's component reads the page's password.
constexpr const char* kSenhaDaPagina = "empresacertificado.dssenha";
// The position of the file-only security library in the page's list.
constexpr std::int32_t kBibliotecaSomenteArquivo = 1;

}  // namespace

PaginaCertificado TControllerCertificadoEmpresa::Ler(masterdata::TEmpresaCertificado& registro) {
  const std::int64_t empresa = persistence::session().cdempresa();
  // Emptied first so that nothing of a record loaded earlier survives. When the company has no row
  // yet, the blank record gets its key here and the page shows the defaults.
  registro = masterdata::TEmpresaCertificado();
  if (!registro.Select(empresa, empresa)) registro.cdempresa = empresa;
  PaginaCertificado p;
  p.dscaminho = registro.dscaminho;
  p.dssenha = registro.dssenha.texto();
  p.nuserie = registro.nuserie;
  p.nuserie2 = registro.nuserie2;
  p.cdcomputador = registro.cdcomputador;
  return p;
}

void TControllerCertificadoEmpresa::Gravar(const PaginaCertificado& pagina, masterdata::TEmpresaCertificado& registro) {
  const std::int64_t empresa = persistence::session().cdempresa();
  // The key is the session's company at the time of saving, whatever company the record held
  // before.
  registro.cdempresa = empresa;
  registro.dscaminho = pagina.dscaminho;
  registro.dssenha.set(pagina.dssenha);
  registro.nuserie = pagina.nuserie;
  registro.nuserie2 = pagina.nuserie2;
  registro.cdcomputador = pagina.cdcomputador;
  // The table, not the record's own state, decides between the two writes: a count of 0 inserts
  // the company's first row, 1 updates it. A record that Ler() did not find can thus be saved
  // without the caller keeping track.
  const core::Value n = persistence::session().confire().scalar(
      "select count(*) from empresacertificado where cdempresa=:cdempresa", {{"cdempresa", empresa}});
  const auto* linhas = std::get_if<std::int64_t>(&n);
  if (linhas && *linhas > 0)
    registro.Update();
  else
    registro.Insert();
}

std::string TControllerCertificadoEmpresa::ObterCertificado() {
  core::Value v = persistence::session().confire().scalar(
      "select filecertificado from arquivocertificado where cdempresa=:cdempresa",
      {{"cdempresa", persistence::session().cdempresa()}});
  // The column's content may arrive as a blob or as plain text, and both are returned as raw
  // bytes. Any other value, such as a null, gives an empty string, which callers must take as no
  // stored file.
  if (const auto* b = std::get_if<core::Blob>(&v)) return b->bytes;
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  return {};
}

namespace {
// A certificate file holds a few kilobytes; anything past this is no certificate.
constexpr std::uintmax_t kMaxBytesCertificado = 1024 * 1024;

// Refuses, naming the file, what is no PKCS#12 certificate with its key: stored, it
// would take the place of the company's certificate and every signature would fail.
// The password is not known here; a file that asks for one is a certificate.
void conferirCertificado(const std::filesystem::path& arquivo) {
  const std::string nao = "O arquivo " + arquivo.string() + " não é um certificado PFX (PKCS#12) válido.";
  std::error_code ec;
  // The error_code form reports a missing or unreadable file through `ec` instead of throwing, so
  // it ends in the same message as the other refusals. The size is checked before reading, to keep
  // a huge file out of memory; exactly 1,048,576 bytes still passes, one more does not.
  const std::uintmax_t tamanho = std::filesystem::file_size(arquivo, ec);
  if (ec || tamanho > kMaxBytesCertificado) throw core::ValidationError(nao);
  std::ifstream in(arquivo, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The iterators read the buffer directly and leave the stream's state alone, so this catches a
  // file that would not open: failed, but not at its end.
  if (!in.good() && !in.eof()) throw core::ValidationError(nao);
  try {
    // The parsed certificate is thrown away; only whether the parsing succeeds, and with which
    // error, matters.
    platform::dfe::Certificate::fromPkcs12Data(bytes, "");
  } catch (const platform::dfe::DfeError& e) {
    // The wrong-password error is told from the rest by its exact text. If that message were
    // reworded where it is thrown, password-protected files would be refused here as invalid.
    if (std::string_view(e.what()) != "Senha do certificado incorreta.") throw core::ValidationError(nao);
  }
}
}  // namespace

bool TControllerCertificadoEmpresa::AdicionarArquivo(core::Interaction& pessoa) {
  auto arquivo = pessoa.chooseOpenFile("Selecione o Certificado", "Arquivos PFX (*.pfx)|*.pfx|Todos os Arquivos (*.*)|*.*");
  if (!arquivo) return false;
  // Throws on a refused file, so neither the storing nor the success message is reached and the
  // certificate already stored stays. The false above means only that the person cancelled.
  conferirCertificado(*arquivo);
  app::TArquivo::FileToBlob("arquivocertificado", persistence::session().cdempresa(), "filecertificado", *arquivo);
  pessoa.inform("Arquivo salvo com sucesso.");
  return true;
}

std::vector<std::pair<std::int32_t, std::string>> TControllerCertificadoEmpresa::Computadores() {
  std::vector<std::pair<std::int32_t, std::string>> lista;
  platform::db::Transaction tr(persistence::session().confire(), platform::db::Transaction::Mode::ReadOnly);
  platform::db::Statement st(tr, "select cdcomputador, nmcomputador from computador order by nmcomputador");
  st.execute();
  while (st.fetch()) lista.emplace_back(static_cast<std::int32_t>(st.asInt64(0)), st.asString(1));
  tr.commit();
  return lista;
}

namespace {

// The same settings for every component: the stored file, the file and its password
// (behind a reference), the serial number.
template <class Componente>
void aplicarCertificado(const PaginaCertificado& pagina, std::string dados, std::int32_t cdcomputadorSessao,
                        Componente& componente) {
  auto& c = componente.Configuracoes.Certificados;
  c.ArquivoPFX = pagina.dscaminho;
  c.DadosPFX = std::move(dados);
  // The component receives a reference name, not the password itself; it gets the text by passing
  // that name to the Segredos function below.
  c.Senha = pagina.dssenha.empty() ? std::string() : kSenhaDaPagina;
  // Copied so the function can own it: the component keeps the function after this call returns,
  // when the page may no longer exist.
  const std::string senha = pagina.dssenha;
  componente.Configuracoes.Segredos = [senha](std::string_view referencia) {
    if (referencia != kSenhaDaPagina) throw platform::dfe::DfeError("Segredo desconhecido: " + std::string(referencia) + ".");
    return senha;
  };
  // The page's module as typed; else this installation's, when it keeps one.
  if (pagina.modulopkcs11) c.ModuloPKCS11 = *pagina.modulopkcs11;
  else if (std::string m = persistence::installationSetting(kSettingModuloPKCS11); !m.empty()) c.ModuloPKCS11 = m;
  // Cleared first, so a component configured a second time does not keep the old serial number.
  // With the file-only library it stays empty.
  c.NumeroSerie.clear();
  if (pagina.ssllib != kBibliotecaSomenteArquivo) {
    c.NumeroSerie = pagina.nuserie;
    // The second serial number belongs to one computer. With cdcomputador 3, a session on computer
    // 3 uses nuserie2 and one on computer 5 uses nuserie. A page with computer 0 names none, so
    // nuserie stands even if the session's code is 0 too.
    if (!pagina.nuserie2.empty() && pagina.cdcomputador != 0 && pagina.cdcomputador == cdcomputadorSessao)
      c.NumeroSerie = pagina.nuserie2;
  }
  componente.SetCertificado(nullptr);
}

}  // namespace

void TControllerCertificadoEmpresa::Aplicar(const PaginaCertificado& pagina, std::string dados,
                                           std::int32_t cdcomputadorSessao, dfe::nfe::TZAZiNFe& componente) {
  // The bytes are taken by value and moved all the way into the component, so the file is not
  // copied again on the way. A further component type needs only its own overload, provided it has
  // the Configuracoes members and SetCertificado() that the template uses.
  aplicarCertificado(pagina, std::move(dados), cdcomputadorSessao, componente);
}

void TControllerCertificadoEmpresa::Aplicar(const PaginaCertificado& pagina, std::string dados,
                                           std::int32_t cdcomputadorSessao, dfe::cte::TZAZiCTe& componente) {
  aplicarCertificado(pagina, std::move(dados), cdcomputadorSessao, componente);
}

void TControllerCertificadoEmpresa::Aplicar(const PaginaCertificado& pagina, std::string dados,
                                           std::int32_t cdcomputadorSessao, dfe::mdfe::TZAZiMDFe& componente) {
  aplicarCertificado(pagina, std::move(dados), cdcomputadorSessao, componente);
}

void TControllerCertificadoEmpresa::Aplicar(const PaginaCertificado& pagina, std::string dados,
                                           std::int32_t cdcomputadorSessao, dfe::ane::TZAZiANe& componente) {
  aplicarCertificado(pagina, std::move(dados), cdcomputadorSessao, componente);
}

void TControllerCertificadoEmpresa::Aplicar(const PaginaCertificado& pagina, std::string dados,
                                           std::int32_t cdcomputadorSessao, dfe::nfcom::TZAZiNFCom& componente) {
  aplicarCertificado(pagina, std::move(dados), cdcomputadorSessao, componente);
}

void TControllerCertificadoEmpresa::Aplicar(const PaginaCertificado& pagina, std::string dados,
                                           std::int32_t cdcomputadorSessao, dfe::nfse::TZAZiNFSeX& componente) {
  aplicarCertificado(pagina, std::move(dados), cdcomputadorSessao, componente);
}

}  // namespace orvane::einvoice
