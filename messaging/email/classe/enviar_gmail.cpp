/*
 * Sends one message over SMTP: it settles the server, checks host and port, fills the connection
 * settings and the message, and passes both to platform::mail. Servidor maps the send mode or the
 * company's letter to host, port and security. The address lists go through separarEnderecos,
 * which the desktop path uses as well. Flagged attachments are deleted last, because the send
 * needs the files and a send that raises must leave them in place.
 */
#include "messaging/email/classe/enviar_gmail.h"

#include <algorithm>
#include <filesystem>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/model/instalacao.h"
#include "platform/mail/smtp.h"

namespace orvane::messaging {

namespace {

// Changes the ASCII letters A to Z alone and works on its own copy; the result serves as a
// comparison key for addresses and flags.
std::string minusculo(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// A blank setting raises here, with the provider and the setting's name in the message, so a
// preset choice does not go on with an empty host.
std::string preset(std::string_view setting, const char* nome) {
  std::string host = core::trimBlanks(persistence::installationSetting(setting));
  if (host.empty())
    throw core::ValidationError(std::string("O servidor de e-mail do provedor ") + nome +
                                " não está configurado nesta instalação (" + std::string(setting) + ").");
  return host;
}

// A line break of any kind as CR LF, the text ended by one (the body as lines).
std::string comoLinhas(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r') {
      out += "\r\n";
      // Takes the LF of a CR LF pair along, so the pair counts as one break: "a\r\nb\rc" becomes
      // three lines, not four.
      if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
    } else if (s[i] == '\n') {
      out += "\r\n";
    } else {
      out += s[i];
    }
  }
  // An empty body stays empty. The size test must come first: for a one-character text, size() - 2
  // would wrap round and compare would throw.
  if (!out.empty() && (out.size() < 2 || out.compare(out.size() - 2, 2, "\r\n") != 0)) out += "\r\n";
  return out;
}

}  // namespace

std::vector<std::string> separarEnderecos(const std::string& texto) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i <= texto.size()) {
    // Without a further ";" the piece runs to the end of the text, and i then becomes size() + 1,
    // which ends the loop. " a ; ;b" gives "a" and "b".
    std::size_t j = texto.find(';', i);
    if (j == std::string::npos) j = texto.size();
    std::string a = core::trimBlanks(texto.substr(i, j - i));
    if (!a.empty()) out.push_back(std::move(a));
    i = j + 1;
  }
  return out;
}

// The order of the tests is the rule: a mode that is set decides before the letter is looked at.
// Mode "1" takes a preset host on 465, while "2" takes the caller's host on 587 with STARTTLS and
// ignores the caller's port. The port and SSL arguments count for letter "Z" alone; "O" without a
// mode names no server and raises.
ConexaoSmtp TEnviarGmail::Servidor(const std::string& tpenvio, const std::string& letra, const std::string& host,
                                   const std::string& port, bool ssl, bool tls) {
  if (tpenvio == "1") return {preset(kSettingEmailServidorGmail, "Gmail"), "465", true, tls};
  if (!tpenvio.empty()) return {host, "587", false, true};
  if (letra.empty() || letra == "G") return {preset(kSettingEmailServidorGmail, "Gmail"), "465", true, tls};
  if (letra == "U") return {preset(kSettingEmailServidorUOL, "UOL"), "587", false, true};
  if (letra == "H") return {host, "587", false, true};
  if (letra == "Z") return {host, port, ssl, tls};
  throw core::ValidationError("O tipo de envio de e-mail \"" + letra +
                              "\" da empresa não indica um servidor. Verifique a configuração do e-mail no "
                              "Cadastro=>Empresa.");
}

bool TEnviarGmail::enviar_gmail(const std::string& letra) {
  namespace mail = platform::mail;
  const ConexaoSmtp c = Servidor(tpenvio, letra, Host, Port, SetSSL, SetTLS);
  if (core::trimBlanks(c.host).empty())
    throw core::ValidationError("Host do email não está definido na configuração do email no Cadastro=>Empresa.");
  mail::SmtpSettings s;
  s.host = core::trimBlanks(c.host);
  try {
    s.port = static_cast<int>(core::parseInt64(c.port));
  } catch (const std::invalid_argument&) {
    // Text that is no number becomes 0 and so meets the range check below, whose message quotes
    // the port as it was given. The company's default "0" ends there too when letter "Z" passes it
    // on.
    s.port = 0;
  }
  if (s.port <= 0 || s.port > 65535)
    throw core::ValidationError("Porta do email inválida na configuração do email no Cadastro=>Empresa: " + c.port);
  // SSL wins when both flags are set, as they can be for the presets on port 465.
  s.security = c.ssl ? mail::Security::ImplicitTls : c.tls ? mail::Security::StartTls : mail::Security::None;
  if (!usuarioemail.empty()) {
    s.user = usuarioemail;
    s.password = senhaemail;
  }
  // Emptied first, so that the folder case below does not leave a bundle file set beside caPath.
  s.tls.caFile.clear();
  const std::filesystem::path store = persistence::installationSetting(kSettingEmailCertificados);
  if (!store.empty()) {
    std::error_code ec;
    // The error_code form does not throw: a path that cannot be examined counts as no folder and
    // is passed on as a bundle file.
    if (std::filesystem::is_directory(store, ec))
      s.tls.caPath = store;
    else
      s.tls.caFile = store;
  }

  mail::Message m;
  m.from = {core::trimBlanks(NomeRemetente), usuarioemail};
  // Shared by the three recipient lists, so their order below sets the precedence. The lower-case
  // form is just the key; the address is sent as typed. Reply-to addresses skip this check, so one
  // may also be a recipient.
  std::vector<std::string> vistos;
  auto novo = [&](const std::string& a) {
    const std::string k = minusculo(a);
    if (std::find(vistos.begin(), vistos.end(), k) != vistos.end()) return false;
    vistos.push_back(k);
    return true;
  };
  for (const std::string& a : separarEnderecos(dsdestinatario))
    if (novo(a)) m.to.push_back({"", a});
  for (const std::string& a : separarEnderecos(dscc))
    if (novo(a)) m.cc.push_back({"", a});
  for (const std::string& a : separarEnderecos(dscco))
    if (novo(a)) m.bcc.push_back({"", a});
  for (const std::string& a : separarEnderecos(dsreplyto)) m.replyTo.push_back({"", a});
  m.subject = dstitulo;
  m.body = comoLinhas(dsmensagem);
  m.html = !botexto;
  for (const std::string& a : dsanexo) m.attachments.push_back({a, ""});
  m.requestReceipt = PedeConfirma;
  mail::send(s, m);
  if (boexcluir_arquivo) excluirAnexosMarcados(dsanexo, boexcluiranexo);
  return true;
}

void excluirAnexosMarcados(const std::vector<std::string>& anexos, const std::vector<std::string>& flags) {
  // Stops at the shorter list: three attachments with the flags "Sim" and "não" lose the first
  // file and keep the other two.
  for (std::size_t i = 0; i < anexos.size() && i < flags.size(); ++i) {
    if (minusculo(core::trimBlanks(flags[i])) != "sim") continue;
    std::error_code ec;
    std::filesystem::remove(anexos[i], ec);
  }
}

}  // namespace orvane::messaging
