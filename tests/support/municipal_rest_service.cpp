/*
 * Plays three municipal REST dialects behind one local HTTPS server. atender takes each request
 * under the mutex, records it and runs the check of the configured family, where an empty text
 * means accepted and a non-empty one becomes an HTTP 400. An accepted request goes to the family's
 * responder, which builds the body from the answer mode set by responder() and from the ledger
 * held by juiz_. The responders parse the body again without testing it, so they rely on the check
 * having run first. Modes that carry no NFS-e number leave the ledger as it was, except in the
 * eISS import, where only Mensagem and Vazia bypass it.
 */
#include "tests/support/municipal_rest_service.h"

#include <nlohmann/json.hpp>

#include "platform/dfe/crypto.h"
#include "tests/platform/net/local_server.h"

namespace orvane::testkit {

namespace {

using ojson = nlohmann::ordered_json;

// The members of the Aspec RPS as the municipal system reads them; "a|b" is either key.
const char* const kMembrosAspec[] = {
    "cpfPessoaPrestador|cnpjPessoaPrestador", "cpfPessoaTomador|cnpjPessoaTomador", "nomePessoaTomador",
    "razaoSocialPessoaTomador", "nomeFantasiaTomador", "bairroId", "logradouroId", "bairroEnderecoTomador",
    "logradouroEnderecoTomador", "numeroEnderecoTomador", "complementoEnderecoTomador", "inscricaoEstadualTomador",
    "inscricaoMunicipalTomador", "dddFixoTomador", "telefoneFixoTomador", "emailTomador", "paisLocalPrestacaoServico",
    "localPrestacaoServico", "servico", "aliquota", "issRetidoPeloTomador", "discriminacaoServico", "valorTotal",
    "valorDeducoes", "descontoCondicionado", "descontoIncondicionado", "valorBaseCalculo", "cofins", "csll", "inss",
    "irrf", "pisPasep", "rpsDataEmissaoStr", "rpsSerie", "rpsNumero", "tokenRPS"};
// Each name here must also stand in kMembrosAspec, without a "|": conferirAspec uses it to index a
// const object, and the const operator[] of nlohmann::json requires the key to exist.
const char* const kNumerosAspec[] = {"aliquota", "valorTotal", "valorDeducoes", "descontoCondicionado",
                                     "descontoIncondicionado", "valorBaseCalculo", "cofins", "csll", "inss",
                                     "irrf", "pisPasep"};

// The order is part of the contract, as ordemMembros compares position by position. "Correlacao"
// has a second use: importarEISS reads it as the key of the note in the ledger.
const char* const kMembrosEISS[] = {
    "MesPrestacao", "AnoPrestacao", "CodigoServico", "CodigoIbgeMunicipioPrestacao", "Vencimento",
    "ForaDoMunicipio", "Valor", "ValorDeducao", "ValorDescontoCondicional", "ValorDescontoIncondicional",
    "ValorPis", "ValorCofins", "ValorIrrf", "ValorInss", "ValorCsll", "ValorOutrasRetencoes", "Aliquota",
    "Tributacao", "PercentualIbpt", "Observacoes", "PaisPrestacao", "CodigoArt", "MatriculaCei", "Correlacao",
    "Tomador", "TomadorPais", "Itens"};

// The members of an object against the expected order; empty when they match.
template <std::size_t N>
std::string ordemMembros(const ojson& o, const char* const (&esperados)[N], const std::string& onde) {
  // Comparing the size first keeps esperados[i] in range below. It also means that a missing or
  // extra member is reported as a wrong count, without its name.
  if (!o.is_object() || o.size() != N) return onde + ": quantidade de membros";
  std::size_t i = 0;
  // ordered_json iterates in the order the text had, which is what makes this comparison possible;
  // plain nlohmann::json would sort the keys. With kRpsBauhaus and "Serie" sent before "Numero",
  // the result is "Rps: membro 1 Serie".
  for (auto it = o.begin(); it != o.end(); ++it, ++i)
    if (it.key() != esperados[i]) return onde + ": membro " + std::to_string(i + 1) + " " + it.key();
  return {};
}

// The members of "DadosNota"; the three lists after it are for objects nested in it. ordemMembros
// deduces the expected count from the array's length, so adding a name here makes requests without
// it refused.
const char* const kMembrosBauhaus[] = {"MunicipioPrestacao", "NaturezaOperacao", "IssRetido", "Observacoes",
                                      "Atividade", "Prestador", "Tomador", "Rps", "Servicos", "Valores"};
const char* const kTomadorBauhaus[] = {"TipoPessoa", "NrDocumento", "RazaoSocial", "Endereco", "Contato"};
const char* const kRpsBauhaus[] = {"Numero", "Serie", "Tipo", "DataEmissao"};
const char* const kValoresBauhaus[] = {
    "ValorServicos", "ValorDeducoes", "ValorOutrasDeducoes", "ValorPis", "ValorCofins", "ValorInss",
    "ValorIr", "ValorCsll", "OutrasRetencoes", "DescontoIncondicionado", "DescontoCondicionado", "BaseCalculo",
    "Aliquota", "ValorIss", "ValorLiquidoNota", "ValorTotalTributos", "ValorCredito", "ValorTotalNota"};

// Splits at the first "|" and accepts either side whole. For
// "cpfPessoaPrestador|cnpjPessoaPrestador" the bar is at 18, so the key must equal characters 0 to
// 17 or the text from 19 on. A name without a bar must match exactly.
bool chaveAceita(const std::string& esperado, const std::string& chave) {
  std::size_t b = esperado.find('|');
  if (b == std::string::npos) return chave == esperado;
  return chave == esperado.substr(0, b) || chave == esperado.substr(b + 1);
}

// Body for a request that failed its check. The fixed code "RECU-400" sets it apart from a ledger
// refusal, whose code begins with "LIVR-".
std::string mensagemRecusa(const std::string& motivo) {
  return ojson{{"Message", ojson{{"Code", "RECU-400"}, {"Message", motivo}, {"MessageDev", ""}, {"Detail", ""},
                                 {"DetailDev", ""}, {"DetailError", ojson::array()}}}}
      .dump();
}

}  // namespace

// config_ is declared before juiz_, so it is already filled when juiz_ is built; the initialisers
// must read config_ and not the parameter, which has been moved from. eISS takes the default
// refusal codes, the other two families the three-digit ones.
MunicipalRestService::MunicipalRestService(MunicipalRestConfig config, std::filesystem::path estado)
    : config_(std::move(config)),
      juiz_(config_.familia == FamiliaRest::eISS ? municipal::CodigosFamilia{} : municipal::codigosDeTresDigitos(),
            std::move(estado), config_.primeiraNfse) {
  const nettest::Pki& pki = nettest::pki();
  nettest::ServerTls tls;
  tls.certFile = pki.serverCert;
  tls.keyFile = pki.serverKey;
  // Asked for, never required: what a client sends is recorded.
  tls.clientCaFile = pki.caCert;
  tls.clientCertOptional = true;
  // Created last because the handler captures this and reaches the ledger, the mutex and the
  // vectors, which must exist before a request can arrive. The captured pointer is also a reason
  // the class cannot be copied.
  server_ = std::make_unique<nettest::LocalServer>([this](const nettest::ReceivedRequest& r) { return atender(r); },
                                                   tls);
}

// Defined here because the header only forward-declares LocalServer, and unique_ptr needs the
// complete type to delete it. server_ is the last member, so it is destroyed first, while the
// state its handler uses still exists; keep it last.
MunicipalRestService::~MunicipalRestService() = default;

std::string MunicipalRestService::url(const std::string& path) const { return server_->url(path); }
// The CA a client must trust to accept this server. The constructor uses the same one to verify
// client certificates.
std::filesystem::path MunicipalRestService::caDoServidor() { return nettest::pki().caCert; }

// The mode stays until it is changed again. atender holds the same mutex for a whole request, so a
// change never lands in the middle of one. The mode does not relax the checks: a malformed request
// is still answered 400.
void MunicipalRestService::responder(RespostaRest r) {
  std::lock_guard<std::mutex> l(mutex_);
  resposta_ = r;
}

void MunicipalRestService::compactado(std::string base64) {
  std::lock_guard<std::mutex> l(mutex_);
  compactado_ = std::move(base64);
}

// Returns a copy made under the lock, so a test can walk through it while the server goes on
// appending requests.
std::vector<PedidoRest> MunicipalRestService::pedidos() const {
  std::lock_guard<std::mutex> l(mutex_);
  return pedidos_;
}

std::vector<std::string> MunicipalRestService::recusas() const {
  std::lock_guard<std::mutex> l(mutex_);
  return recusas_;
}

std::filesystem::path MunicipalRestService::estado() const { return juiz_.estado(); }

std::vector<municipal::NotaEmitida> MunicipalRestService::notas() const {
  std::lock_guard<std::mutex> l(mutex_);
  return juiz_.livro().todas();
}

std::string MunicipalRestService::ultimaResposta() const {
  std::lock_guard<std::mutex> l(mutex_);
  return ultima_;
}

// Returns the text of the first failed test, or an empty string when the request passes. The order
// matters: count and names are verified before the members are indexed by name.
std::string MunicipalRestService::conferirAspec(const nettest::ReceivedRequest& r) {
  if (r.method != "POST") return "método " + r.method;
  if (r.target != "/prefeitura/ws/nfse/emitir") return "caminho " + r.target;
  const std::string tipo = r.header("Content-Type").value_or("");
  // rfind with position 0 is a prefix test, so "application/json; charset=utf-8" passes as well.
  if (tipo.rfind("application/json", 0) != 0) return "content type " + tipo;
  if (r.header("Authorization")) return "cabeçalho Authorization";
  // With the last argument false, a syntax error gives a discarded value instead of an exception,
  // so bad input becomes a refusal text.
  const ojson d = ojson::parse(r.body, nullptr, false);
  if (d.is_discarded()) return "corpo que não é JSON";
  if (!d.is_array() || d.size() != 1 || !d[0].is_object()) return "corpo que não é um array de um objeto";
  const ojson& o = d[0];
  if (o.size() != std::size(kMembrosAspec)) return "quantidade de membros " + std::to_string(o.size());
  std::size_t i = 0;
  // The count test above keeps i within the list. If "nomePessoaTomador" came second, the refusal
  // would read "membro 2 nomePessoaTomador".
  for (auto it = o.begin(); it != o.end(); ++it, ++i)
    if (!chaveAceita(kMembrosAspec[i], it.key())) return "membro " + std::to_string(i + 1) + " " + it.key();
  for (const char* n : kNumerosAspec)
    if (!o[n].is_number()) return std::string("membro não numérico ") + n;
  // 10 passes, while 10.0 and "10" do not. responderAspec turns this value into the text that
  // identifies the RPS in the ledger.
  if (!o["rpsNumero"].is_number_integer()) return "rpsNumero não inteiro";
  if (!o["localPrestacaoServico"]["codIBGE"].is_number_integer()) return "codIBGE não inteiro";
  if (!o["paisLocalPrestacaoServico"]["codigoBacen"].is_number_integer()) return "codigoBacen não inteiro";
  if (!o["servico"]["codigo"].is_string()) return "servico.codigo não texto";
  // A JSON value of another type never equals a string, so a numeric or null token is refused here
  // too.
  if (o["tokenRPS"] != config_.token) return "tokenRPS inválido";
  return {};
}

// Serves both eISS routes: the token request, which returns early, and the import of a batch.
// decodificado is filled on the import route only, before the JSON is examined, so a batch refused
// for its content still has its decoded text recorded.
std::string MunicipalRestService::conferirEISS(const nettest::ReceivedRequest& r, std::string& decodificado) {
  if (r.method != "POST") return "método " + r.method;
  const std::string tipo = r.header("Content-Type").value_or("");
  if (tipo.rfind("application/json", 0) != 0) return "content type " + tipo;
  if (r.target == "/Api/Integracao/Token") {
    // The bearer token is what this request is meant to obtain, so none may accompany it.
    if (r.header("Authorization")) return "Authorization no pedido do token";
    const ojson o = ojson::parse(r.body, nullptr, false);
    static const char* const membros[] = {"AccessKey", "Documento", "CodigoCidade"};
    const std::string ordem = ordemMembros(o, membros, "token");
    if (!ordem.empty()) return ordem;
    // The type test comes before the comparisons because their refusal texts call
    // get<std::string>(), which throws on a value that is not a string.
    for (const char* m : membros)
      if (!o[m].is_string()) return std::string("token: ") + m + " não é texto";
    if (o["AccessKey"] != config_.token) return "AccessKey inválida";
    if (o["Documento"] != config_.documento) return "Documento " + o["Documento"].get<std::string>();
    if (o["CodigoCidade"] != config_.codigoCidade) return "CodigoCidade " + o["CodigoCidade"].get<std::string>();
    return {};
  }
  if (r.target != "/Api/Importacao/NotaFiscal/Prestador") return "caminho " + r.target;
  // "(nenhum)" in the refusal tells an absent header from one that came empty; for the comparison
  // both count as "".
  if (r.header("Authorization").value_or("") != std::string("Bearer ") + kTokenEISS)
    return "Authorization " + r.header("Authorization").value_or("(nenhum)");
  if (r.header("Accept").value_or("") != "*/*") return "Accept " + r.header("Accept").value_or("(nenhum)");
  // Tests the alphabet alone. A body sent as raw JSON stops at its "{", and one broken into lines
  // stops at the line break.
  if (r.body.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=") !=
      std::string::npos)
    return "corpo que não é base64";
  decodificado = platform::dfe::base64Decode(r.body);
  const ojson o = ojson::parse(decodificado, nullptr, false);
  // A discarded parse is not an object, so this condition also catches decoded text that is not
  // JSON. An empty "Notas" is refused, which leaves importarEISS at least one note.
  if (!o.is_object() || o.size() != 1 || !o.contains("Notas") || !o["Notas"].is_array() || o["Notas"].empty())
    return "corpo sem o array Notas";
  for (const ojson& n : o["Notas"]) {
    if (!n.is_object() || n.size() != 1 || !n.contains("NotaFiscal")) return "nota sem NotaFiscal";
    const std::string ordem = ordemMembros(n["NotaFiscal"], kMembrosEISS, "NotaFiscal");
    if (!ordem.empty()) return ordem;
  }
  for (unsigned char c : decodificado)
    if (c > 126) return "caractere fora do ASCII";
  return {};
}

// The header tests come before the routes, so a missing Authorization is reported as such whatever
// the path. Then the query, the cancellation or substitution, and the emission each have their own
// rules.
std::string MunicipalRestService::conferirBauhaus(const nettest::ReceivedRequest& r) {
  const std::string tipo = r.header("Content-Type").value_or("");
  if (tipo.rfind("application/json", 0) != 0) return "content type " + tipo;
  auto a = r.header("Authorization");
  if (!a) return "sem Authorization";
  // A header that came with no value is present here as an empty text, and so matches an empty
  // configured token; an absent one was refused just above.
  if (*a != config_.token) return "Authorization " + *a;
  if (r.target.rfind("/ws/services/consultar?", 0) == 0) {
    if (r.method != "GET") return "método " + r.method;
    if (!r.body.empty()) return "GET com corpo";
    // "NumeroRps=12" has its "=" at 9 and gives the name "NumeroRps" and the value "12". A second
    // parameter is refused, since "12&x=1" is not all digits, and so is a query without "=", whose
    // value is empty. responderBauhaus relies on this when it cuts the same text without looking
    // for a missing "=".
    const std::string q = r.target.substr(std::string("/ws/services/consultar?").size());
    const std::size_t igual = q.find('=');
    const std::string nome = q.substr(0, igual), valor = igual == std::string::npos ? "" : q.substr(igual + 1);
    if (nome != "NumeroRps" && nome != "NumeroNfse") return "parâmetro " + nome;
    if (valor.empty() || valor.find_first_not_of("0123456789") != std::string::npos) return "número " + valor;
    return {};
  }
  if (r.method != "POST") return "método " + r.method;
  const bool cancelar = r.target == "/ws/services/cancelar", substituir = r.target == "/ws/services/substituir";
  if (cancelar || substituir) {
    const ojson o = ojson::parse(r.body, nullptr, false);
    if (!o.is_object() || o.size() != 1 || !o.contains("DadosNota")) return "corpo sem DadosNota";
    static const char* const canc[] = {"Numero", "Cancelamento", "Prestador"};
    static const char* const subs[] = {"Numero", "Substituta", "Cancelamento", "Prestador"};
    // A substitution must have "Substituta" right after "Numero"; a cancellation that carries it
    // is refused for its count of members.
    const std::string e = cancelar ? ordemMembros(o["DadosNota"], canc, "cancelamento")
                                   : ordemMembros(o["DadosNota"], subs, "substituição");
    if (!e.empty()) return e;
    const ojson& d = o["DadosNota"];
    if (!d["Numero"].is_number_integer() || (substituir && !d["Substituta"].is_number_integer()))
      return "número não inteiro";
    if (!d["Cancelamento"]["Motivo"].is_string() || !d["Prestador"]["InscricaoMunicipal"].is_number_integer())
      return "motivo ou inscrição";
    return {};
  }
  if (r.target != "/ws/services/gerar") return "caminho " + r.target;
  const ojson o = ojson::parse(r.body, nullptr, false);
  if (!o.is_object() || o.size() != 1 || !o.contains("DadosNota")) return "corpo sem DadosNota";
  const ojson& d = o["DadosNota"];
  for (const std::string& e : {ordemMembros(d, kMembrosBauhaus, "DadosNota"),
                               ordemMembros(d["Tomador"], kTomadorBauhaus, "Tomador"),
                               ordemMembros(d["Rps"], kRpsBauhaus, "Rps"),
                               ordemMembros(d["Valores"], kValoresBauhaus, "Valores")})
    if (!e.empty()) return e;
  if (!d["Servicos"].is_array()) return "Servicos não é array";
  // Integers are required because responderBauhaus uses the dumped values as series and number in
  // the ledger; a text would keep its quotes there.
  if (!d["Rps"]["Numero"].is_number_integer() || !d["Rps"]["Serie"].is_number_integer()) return "Rps não inteiro";
  return {};
}

// Unlike a failed check, this refusal travels with HTTP 200 and is not added to recusas().
std::string MunicipalRestService::recusaDoLivro(const municipal::Recusa& x) const {
  // The family's Message object; its code reads after the dash.
  return ojson{{"Message", ojson{{"Code", "LIVR-" + x.codigo}, {"Message", x.mensagem}, {"MessageDev", ""},
                                 {"Detail", ""}, {"DetailDev", ""}, {"DetailError", ojson::array()}}}}
      .dump();
}

std::string MunicipalRestService::importarEISS(const std::string& decodificado) {
  // Each note's "Correlacao" is its RPS: one the provider already imported refuses the
  // batch (the family answers a text, no code); the others are issued and kept.
  const ojson o = ojson::parse(decodificado, nullptr, false);
  // All references are gathered before the ledger is asked, so a refusal comes before any note is
  // issued and the batch goes in whole or not at all. The series stays empty, as a note is
  // identified by "Correlacao" alone.
  std::vector<std::pair<std::string, std::string>> rps;
  for (const ojson& n : o["Notas"]) rps.emplace_back("", n["NotaFiscal"].value("Correlacao", std::string()));
  if (const municipal::Recusa x = juiz_.envio(config_.documento, {}, rps))
    return ojson{{"message", x.codigo + " - " + x.mensagem}}.dump();
  for (const auto& [serie, numero] : rps) juiz_.livro().emitir(config_.documento, serie, numero);
  // A batch of two notes is answered {"message":"","importadas":2}; the empty message is what
  // marks success.
  return ojson{{"message", ""}, {"importadas", rps.size()}}.dump();
}

std::string MunicipalRestService::responderBauhaus(const std::string& alvo, const std::string& corpo) {
  // A query has no body, so this is then a discarded value; only the POST branches below may index
  // it.
  const ojson o = ojson::parse(corpo, nullptr, false);
  // In these two modes queries, cancellations and substitutions skip the ledger and fall through
  // to the switch, so each route gets the same fixed body. In the other modes they are answered
  // from the ledger.
  const bool mensagem = resposta_ == RespostaRest::Mensagem || resposta_ == RespostaRest::Vazia;
  // One account per service: its key is the provider every request is of.
  const std::string& conta = config_.token;
  if (!mensagem && alvo.rfind("/ws/services/consultar?", 0) == 0) {
    // The NFS-e held for the RPS or number asked, cancelled or not.
    const std::string q = alvo.substr(std::string("/ws/services/consultar?").size());
    const std::size_t igual = q.find('=');
    const std::string nome = q.substr(0, igual), valor = q.substr(igual + 1);
    std::optional<municipal::NotaEmitida> n;
    if (nome == "NumeroNfse") {
      n = juiz_.livro().daNfse(conta, valor);
    } else {
      // The query carries no series, so RPS of the same number in different series all match. The
      // loop does not stop at the first: the last match in the ledger's order is answered. Both
      // numbers pass through semZeros, so they are compared in the same form.
      for (const municipal::NotaEmitida& e : juiz_.livro().todas())
        if (e.prestador == conta && municipal::semZeros(e.rps) == municipal::semZeros(valor)) n = e;
    }
    if (!n) return recusaDoLivro(juiz_.naoEncontrada(nome == "NumeroNfse" ? "NFS-e " + valor : "RPS " + valor));
    ojson d{{"NumeroNfse", n->numero},
            {"CodigoValidacao", n->codigoVerificacao},
            {"DataEmissao", n->data},
            {"LinkNfse", "https://nfse.test/v?n=" + n->numero + "&amp;c=" + n->codigoVerificacao},
            {"SituacaoNfse", n->cancelada ? "2" : "1"},
            {"Rps", ojson{{"Numero", n->rps}, {"Serie", n->serie}}}};
    // documento holds the date that the cancellation branch below stored with guardarDocumento.
    if (n->cancelada) d["Cancelamento"] = ojson{{"Data", n->documento}};
    if (!compactado_.empty()) d["XmlCompactado"] = compactado_;
    return ojson{{"DadosNfse", d}}.dump();
  }
  // Both routes cancel the NFS-e in "Numero" and give the same form of answer, which does not
  // mention the substitute.
  if (!mensagem && (alvo == "/ws/services/cancelar" || alvo == "/ws/services/substituir")) {
    // Only an NFS-e the service issued, once; the cancellation's date is kept with it.
    const std::string numero = o["DadosNota"]["Numero"].dump();
    if (const municipal::Recusa x = juiz_.cancelar(conta, numero)) return recusaDoLivro(x);
    // The first ten characters of nowText serve as the date, and the emission below takes the nine
    // that follow as the time, so both depend on the layout of that text.
    const std::string hoje = kit::nowText().substr(0, 10);
    juiz_.livro().guardarDocumento(numero, hoje);
    return ojson{{"DadosNfse", ojson{{"Numero", numero}, {"DataCancelamento", hoje}}}}.dump();
  }
  std::string numero;
  // Only the modes whose answer shows a number issue an NFS-e. After a Mensagem or NaoJson answer
  // the RPS is not in the ledger on that account, and can be sent again once the mode changes.
  const bool autoriza = resposta_ == RespostaRest::Autorizada || resposta_ == RespostaRest::AmbienteTesteMinusculas ||
                        resposta_ == RespostaRest::AmbienteTeste || resposta_ == RespostaRest::FechoQuebrado;
  if (autoriza && alvo == "/ws/services/gerar") {
    // An RPS of the account already issued is refused; a new one is issued and kept,
    // of the RPS's date.
    const ojson& rps = o["DadosNota"]["Rps"];
    const std::string serie = rps["Serie"].dump(), n = rps["Numero"].dump();
    // The judge is asked before emitir, so a repeated RPS consumes no number. Both calls must get
    // the same series and number texts, or the repetition would not be recognised.
    if (const municipal::Recusa x = juiz_.envio(conta, {}, {{serie, n}})) return recusaDoLivro(x);
    const std::string data = rps.value("DataEmissao", std::string()) + kit::nowText().substr(10, 9);
    numero = juiz_.livro().emitir(conta, serie, n, {}, data).numero;
  }
  switch (resposta_) {
    case RespostaRest::Autorizada:
    case RespostaRest::AmbienteTesteMinusculas:
      return ojson{{"DadosNfse", ojson{{"Numero", numero}, {"Mensagem", "NFS-e gerada."}}}}.dump();
    case RespostaRest::AmbienteTeste:
      return ojson{{"DadosNfse", ojson{{"Numero", numero}, {"Mensagem", "NFS-e de AMBIENTE DE TESTE."}}}}.dump();
    case RespostaRest::Mensagem:
      return ojson{{"Message", ojson{{"Code", "ABCD-123"}, {"Message", "RPS recusado"}, {"MessageDev", ""},
                                     {"Detail", "Confira o tomador"}, {"DetailDev", ""},
                                     {"DetailError", ojson::array({"A", "B"})}}}}
          .dump();
    // Written by hand because dump() can only produce valid JSON. With number 7 it ends in
    // "Prestador":{"Cnpj":"1"}"}}, where the stray quote after the inner brace breaks the parse
    // while the number is still readable before it.
    case RespostaRest::FechoQuebrado:
      return "{\"DadosNfse\":{\"Numero\":\"" + numero + "\",\"Prestador\":{\"Cnpj\":\"1\"}\"}}";
    case RespostaRest::SemDadosNfse: return ojson{{"Sucesso", true}}.dump();
    case RespostaRest::Vazia: return "";
    case RespostaRest::NaoJson: return "Servico indisponivel";
    // Modes with no form of their own in this family, Lista and TokenRecusado, end in an empty
    // object.
    default: break;
  }
  return "{}";
}

// Aspec has a single route, so the body is enough to answer. As in Bauhaus, the ledger is
// consulted first and the mode then picks the form of the answer.
std::string MunicipalRestService::responderAspec(const std::string& corpo) {
  const ojson d = ojson::parse(corpo, nullptr, false);
  // An RPS of the account already issued is refused; a new one is issued and kept.
  std::string numero;
  const bool autoriza = resposta_ == RespostaRest::Autorizada || resposta_ == RespostaRest::AmbienteTeste ||
                        resposta_ == RespostaRest::AmbienteTesteMinusculas || resposta_ == RespostaRest::FechoQuebrado;
  if (autoriza) {
    const std::string serie = d[0]["rpsSerie"].dump(), rps = d[0]["rpsNumero"].dump();
    if (const municipal::Recusa x = juiz_.envio(config_.token, {}, {{serie, rps}}))
      return recusaDoLivro(x);
    numero = juiz_.livro().emitir(config_.token, serie, rps).numero;
  }
  // Shared by the three modes that differ only in "msg". It captures numero by reference, so it
  // sees the number issued above; number 7 gives the verification code "CV7".
  auto autorizada = [&](const std::string& msg) {
    return ojson{{"numeroNFSe", numero}, {"codigoVerificacao", "CV" + numero}, {"msg", msg}}.dump();
  };
  switch (resposta_) {
    case RespostaRest::Autorizada: return autorizada("NFS-e emitida com sucesso.");
    case RespostaRest::AmbienteTeste:
      return autorizada("NFS-e gerada em AMBIENTE DE TESTE. Nota sem validade fiscal.");
    // The wording holds the test-environment phrase in lower case inside a normal authorisation,
    // so a client that ignores case would take this NFS-e for a test one.
    case RespostaRest::AmbienteTesteMinusculas: return autorizada("NFS-e gerada (ambiente de teste desativado).");
    case RespostaRest::Mensagem:
      return ojson{{"Message", ojson{{"Code", "ABCD-123"}, {"Message", "RPS recusado"}, {"MessageDev", ""},
                                     {"Detail", "Confira o tomador"}, {"DetailDev", ""},
                                     {"DetailError", ojson::array({"A", "B"})}}}}
          .dump();
    // The result is [{"msg":"Token do RPS inválido."}]. The token itself was already verified by
    // conferirAspec; this mode only imitates the refusal.
    case RespostaRest::Lista: return "[" + ojson{{"msg", "Token do RPS inválido."}}.dump() + "]";
    case RespostaRest::FechoQuebrado:
      return "{\"numeroNFSe\":\"" + numero + "\",\"codigoVerificacao\":\"CV" + numero +
             "\",\"retorno\":{\"msg\":\"ok\"}\"}";
    case RespostaRest::Vazia: return "";
    case RespostaRest::NaoJson: return "Servico indisponivel";
    case RespostaRest::SemDadosNfse: return ojson{{"msg", "Processado."}}.dump();
    // This mode concerns the eISS token request; here it gives an empty body, like Vazia. Without
    // a default in the switch, a compiler can warn when a new mode is not handled.
    case RespostaRest::TokenRecusado: break;
  }
  return {};
}

// The lock is held until the reply is built, so requests are handled one at a time. std::mutex is
// not recursive: nothing called from here may use the public methods that lock, such as pedidos()
// or notas(), or the thread would block on itself.
nettest::Reply MunicipalRestService::atender(const nettest::ReceivedRequest& r) {
  std::lock_guard<std::mutex> l(mutex_);
  PedidoRest p;
  p.method = r.method;
  p.target = r.target;
  p.contentType = r.header("Content-Type").value_or("");
  p.body = r.body;
  auto a = r.header("Authorization");
  // Presence is kept apart from the value, because value_or turns both an absent and an empty
  // header into "".
  p.comAuthorization = a.has_value();
  p.authorization = a.value_or("");
  p.comCertificado = !r.clientCertificate.empty();
  p.connection = r.header("Connection").value_or("");
  p.accept = r.header("Accept").value_or("");
  std::string decodificado;
  // Must run before corpoDecodificado is copied, since conferirEISS fills decodificado through its
  // reference; for the other families it stays empty.
  const std::string motivo = config_.familia == FamiliaRest::Aspec     ? conferirAspec(r)
                             : config_.familia == FamiliaRest::Bauhaus ? conferirBauhaus(r)
                                                                       : conferirEISS(r, decodificado);
  p.corpoDecodificado = decodificado;
  // Recorded before the verdict is acted on, so pedidos() also holds the refused requests.
  pedidos_.push_back(p);
  if (!motivo.empty()) {
    recusas_.push_back(motivo);
    ultima_ = mensagemRecusa(motivo);
    return nettest::respond(400, ultima_, {{"Content-Type", "application/json"}});
  }
  if (config_.familia == FamiliaRest::eISS) {
    const bool token = r.target == "/Api/Integracao/Token";
    // The token route looks only at TokenRecusado, so a test can set Mensagem or Vazia and still
    // obtain a token before the import fails. The token is followed by a line break, which the
    // client has to strip before using it in the Authorization header.
    if (token)
      ultima_ = resposta_ == RespostaRest::TokenRecusado ? ojson{{"message", "Chave de acesso inválida."}}.dump()
                                                         : std::string(kTokenEISS) + "\r\n";
    else if (resposta_ == RespostaRest::Mensagem)
      ultima_ = ojson{{"message", "Nota 2: código de serviço inválido."}}.dump();
    else if (resposta_ == RespostaRest::Vazia)
      ultima_.clear();
    else
      ultima_ = importarEISS(decodificado);
    return nettest::respond(200, ultima_, {{"Content-Type", token ? "text/plain" : "application/json"}});
  }
  ultima_ = config_.familia == FamiliaRest::Bauhaus ? responderBauhaus(r.target, r.body) : responderAspec(r.body);
  return nettest::respond(200, ultima_,
                          {{"Content-Type", resposta_ == RespostaRest::NaoJson ? "text/plain" : "application/json"}});
}

}  // namespace orvane::testkit
