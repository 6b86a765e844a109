// The services of the DF-e settings object that work on an NF-e text: its
// summary (key, series, number, values, weights, parties as customers) and the
// DANFE of an NF-e stored in the database.
#include <algorithm>
#include <fstream>
#include <iterator>

#include "session/rotina/strings.h"
#include "core/arquivo.h"
#include "core/errors.h"
#include "core/text.h"
#include "dfe/nfe/component.h"
#include "einvoice/issue/controller/dialogos_nfe.h"
#include "einvoice/issue/zazi/nfe_report.h"
#include "einvoice/settings/zazi/dfe.h"
#include "masterdata/customers/orm/cliente.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/xml.h"
#include "platform/os/system.h"

namespace orvane::einvoice {

namespace nfe {
using namespace ::orvane::dfe;
using namespace ::orvane::dfe::nfe;
}  // namespace nfe
namespace db = platform::db;
using persistence::session;

namespace {

std::string maiusculas(const std::string& s) { return core::upperLatin(s); }

// The first `n` characters of a UTF-8 text.
std::string inicio(const std::string& s, std::size_t n) {
  std::size_t i = 0;
  for (std::size_t caracteres = 0; i < s.size() && caracteres < n; ++caracteres) {
    const auto c = static_cast<unsigned char>(s[i]);
    i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  }
  return s.substr(0, std::min(i, s.size()));
}

// A customer made of an NF-e party (the issuer takes its trade name as name).
template <class Parte, class Endereco>
masterdata::TCliente clienteDe(const Parte& p, const Endereco& a, const std::string& fantasia) {
  masterdata::TCliente c;
  c.nmcliente = maiusculas(!fantasia.empty() ? fantasia : p.xNome);
  c.rzsocial = maiusculas(p.xNome);
  c.dsendereco = maiusculas(a.xLgr);
  // The layout allows a longer number than the register keeps.
  c.dsnumero = inicio(maiusculas(a.nro), 10);
  c.dscomplemento = maiusculas(a.xCpl);
  c.nmbairro = maiusculas(a.xBairro);
  c.cdmunicipio = a.cMun;
  c.cduf = static_cast<std::int32_t>(
      persistence::TGetSQL::getInt("select cduf from uf where sguf = :s", {{"s", a.UF}}));
  std::string cep = std::to_string(a.CEP);
  if (cep.size() < 8) cep.insert(0, 8 - cep.size(), '0');
  c.nucep = cep.substr(0, 5) + "-" + cep.substr(5, 3);
  c.nufone1 = a.fone;
  c.nuinscest = p.IE;
  // An alphanumeric CNPJ keeps its letters: it is a CNPJ, not a CPF.
  const std::string doc = platform::dfe::lettersAndDigits(p.CNPJCPF);
  if (doc.size() == 14) {
    c.nucnpj = app::TXStr::formatarCNPJ(doc);
    c.tppessoa = "J";
  } else {
    c.nucpf = app::TXStr::formatarCPF(doc);
    c.tppessoa = "F";
  }
  c.cdindiedest = c.nuinscest.empty() ? 3 : 1;
  return c;
}

std::int64_t clienteOuNovo(const std::string& documento, const masterdata::TCliente& novo) {
  if (const std::int64_t c = TDfeZazi::get_cdcliente(platform::dfe::lettersAndDigits(documento))) return c;
  return dialogosNFe().novoCliente ? dialogosNFe().novoCliente(novo) : 0;
}

}  // namespace

std::int64_t TDfeZazi::get_cdcliente(const std::string& documento) {
  const std::string d = platform::dfe::lettersAndDigits(documento);
  if (d.empty()) return 0;
  const bool cpf = d.size() == 11;
  const std::string formatado = cpf ? app::TXStr::formatarCPF(d) : app::TXStr::formatarCNPJ(d);
  return persistence::TGetSQL::getInt(std::string("select first 1 cdcliente from cliente where cdempresa = :e and ") +
                                          (cpf ? "nucpf" : "nucnpj") + " = :d order by cdcliente",
                                      {{"e", session().cdempresa()}, {"d", formatado}});
}

void TDfeZazi::LoadNFEXML(const std::string& xml) {
  nfe::TZAZiNFe componente;
  // Line breaks of any kind as the system writes them.
  std::string texto = core::replaceAll(core::replaceAll(xml, "\r\n", "\n"), "\r", "\n");
  // A damaged NF-e (cut short, a value that does not read) is refused with the
  // reader's reason, which names the place.
  std::string motivo;
  if (!core::trimBlanks(texto).empty()) {
    try {
      componente.NotasFiscais.LoadFromString(texto);
    } catch (const std::exception& e) {
      componente.NotasFiscais.Clear();
      motivo = e.what();
    }
  }
  if (componente.NotasFiscais.Count() == 0 || componente.NotasFiscais.Items(0).NFe().infNFe.ID.empty())
    throw core::ValidationError(motivo.empty() ? std::string("XML não é de uma nfe.") : "XML não é de uma nfe.\r" + motivo);
  const nfe::TNFe& n = componente.NotasFiscais.Items(0).NFe();
  dsxml = texto;
  nuchavenfe = n.procNFe.chNFe;
  nuserie = n.Ide.serie;
  vltotal = n.Total.ICMSTot.vNF;
  vlfrete = n.Total.ICMSTot.vFrete;
  cdtpfrete = ConverterTpfrete(n.Transp.modFrete);
  core::Currency liquido, bruto;
  for (const auto& v : n.Transp.Vol) {
    liquido += v.pesoL;
    bruto += v.pesoB;
  }
  psliquido = liquido.toDouble();
  psbruto = bruto.toDouble();
  nunota = n.Ide.nNF;
  rzsocialemitente = n.Emit.xNome;
  rzsocialdestinatario = n.Dest.xNome;
  cdemitente = clienteOuNovo(n.Emit.CNPJCPF, clienteDe(n.Emit, n.Emit.EnderEmit, n.Emit.xFant));
  cddestinatario = clienteOuNovo(n.Dest.CNPJCPF, clienteDe(n.Dest, n.Dest.EnderDest, std::string()));
  dtemissao = core::Date(n.Ide.dEmi);
  nuplaca = n.Transp.veicTransp.placa;
}

void TDfeZazi::LoadNFE(const std::filesystem::path& arquivo) {
  // A file larger than any document the XML reader takes is not read into memory.
  std::error_code ec;
  const std::uintmax_t tamanho = std::filesystem::file_size(arquivo, ec);
  if (!ec && tamanho > platform::dfe::ParseLimits{}.maxBytes)
    throw core::ValidationError("O arquivo " + arquivo.string() + " é grande demais para um XML de NF-e.");
  std::ifstream in(arquivo, std::ios::binary);
  if (!in) throw core::ValidationError("Não foi possível ler o arquivo " + arquivo.string() + ".");
  // A device shows no size on disk: it is refused once it passes the same.
  std::string texto;
  if (!core::lerFluxoAte(in, platform::dfe::ParseLimits{}.maxBytes, texto))
    throw core::ValidationError("O arquivo " + arquivo.string() + " é grande demais para um XML de NF-e.");
  if (in.bad()) throw core::ValidationError("Não foi possível ler o arquivo " + arquivo.string() + ".");
  LoadNFEXML(texto);
}

void TDfeZazi::ImprimirBanco(const std::string& tbl, std::int64_t codigo) {
  // The stored-XML tables, each with its key column.
  std::string chave;
  if (tbl == "saidaxml") chave = "cdsaidaxml";
  else if (tbl == "entradaxml") chave = "cdentrada";
  else if (tbl == "distribuicaodfe") chave = "cddistribuicaodfe";
  else throw core::ValidationError("Tabela " + tbl + " não guarda XML de NF-e.");
  // The document's status comes from the invoice or goods receipt that stores it: a
  // document cancelled since prints marked cancelled, as its own print does.
  std::string situacao = "'00'";
  if (tbl == "saidaxml")
    situacao = "(select nustdocumento from saida s where s.cdempresa = x.cdempresa and s.cdsaida = x.cdsaida)";
  else if (tbl == "entradaxml")
    situacao = "(select nustdocumento from entrada n where n.cdempresa = x.cdempresa and n.cdentrada = x.cdentrada)";
  std::string xml;
  std::string status;
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select x.dsxml, " + situacao + " from " + tbl + " x where x.cdempresa = :e and x." + chave +
                             " = :c");
    st.setAll({{"e", session().cdempresa()}, {"c", codigo}});
    st.execute();
    if (st.fetch() && !st.isNull(0)) {
      xml = st.asString(0);
      if (!st.isNull(1)) status = core::trimBlanks(st.asString(1));
    }
  }
  if (xml.empty()) throw core::ValidationError("XML não encontrado na tabela.");
  nfe::TZAZiNFe componente;
  componente.Configuracoes.Arquivos.PathSalvar = platform::os::userTempDir();
  componente.NotasFiscais.LoadFromString(xml);
  if (componente.NotasFiscais.Count() == 0) throw core::ValidationError("XML não é de uma nfe.");
  ImprimirDocumentoNFe(0, 0, componente, true, true, tbl, status == "02");
}

std::string TDfeZazi::ConverterTpfrete(nfe::TpcnModalidadeFrete v) {
  using M = nfe::TpcnModalidadeFrete;
  switch (v) {
    case M::mfContaEmitente: return "0";
    case M::mfContaDestinatario: return "1";
    case M::mfContaTerceiros: return "2";
    case M::mfProprioRemetente: return "3";
    case M::mfProprioDestinatario: return "4";
    case M::mfSemFrete: return "9";
  }
  throw core::ValidationError("Modalidade do Frete inválido.");
}

}  // namespace orvane::einvoice
