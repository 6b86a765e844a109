// The recipient of an imported document as a customer or supplier of the
// company, and its carrier.
#include "core/text.h"
#include "einvoice/imports/importacao/xml_importador_impl.h"
#include "masterdata/carriers/orm/transportadora.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::einvoice {

namespace db = platform::db;
namespace dnfe = dfe::nfe;
using persistence::session;

namespace {

constexpr int kBrasil = 1058;

// n counts characters, not bytes. "AÇÃO" cut to 2 gives "AÇ", which is 3 bytes; cutting by bytes
// could split a letter and leave invalid text. With n as npos the count is never reached and the
// text comes back whole.
std::string corte(const std::string& s, std::size_t n) {
  // Cut at a character boundary (UTF-8).
  std::size_t chars = 0, i = 0;
  while (i < s.size()) {
    if (chars == n) return s.substr(0, i);
    const auto c = static_cast<unsigned char>(s[i]);
    // The first byte of a UTF-8 character tells its length: below 0x80 one byte, below 0xE0 two,
    // below 0xF0 three, otherwise four.
    i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    ++chars;
  }
  return s;
}

// The document as the recipient gives it: letters and digits only.
std::string alfanumerico(const std::string& s) {
  // Lower-case letters become capitals (the ASCII codes lie 32 apart), so "12.ab-3" gives "12AB3"
  // and the same document typed in two ways compares equal.
  std::string r;
  for (char c : s)
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
      r += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return r;
}

// An empty text is not a number here, so a missing document never becomes a code.
bool soDigitos(const std::string& s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return !s.empty();
}

// Fills what a customer and a supplier have in common, so P must have all of these fields. A
// document of 14 characters makes the party a company and one of 11 a person; with another length,
// as a foreign document may have, neither the kind nor a number is set.
template <class P>
void preencherEndereco(P& p, const dnfe::TDest& d, const std::string& documento, std::size_t complemento,
                       NFeXmlImporter::Estado& e) {
  const dnfe::TEnderDest& a = d.EnderDest;
  p.cdpais = a.cPais;
  p.rzsocial = nomeCadastro(d.xNome);
  p.dsendereco = nomeCadastro(a.xLgr);
  p.dscomplemento = corte(nomeCadastro(a.xCpl), complemento);
  p.nmbairro = nomeCadastro(a.xBairro);
  p.nucep = cepFormatado(a.CEP);
  // The state list is empty until the references are read, so this must come before the lookup by
  // state. The municipality in turn needs the state code found here.
  e.lerReferencias();
  const std::int32_t uf = e.ufs.cduf(a.UF);
  p.cduf = uf > 0 ? uf : 0;
  p.cdmunicipio = e.municipio(p.cduf, a.xMun);
  p.nufone1 = a.fone;
  if (documento.size() == 14) {
    p.tppessoa = "J";
    p.nucnpj = cnpjFormatado(documento);
  } else if (documento.size() == 11) {
    p.tppessoa = "F";
    p.nucpf = cpfFormatado(documento);
  }
  p.nuinscest = d.IE;
}

}  // namespace

// Runs its queries once per run. The flag is set at the very end, so a failed read is tried again
// by the next caller.
void NFeXmlImporter::Estado::lerReferencias() {
  if (referenciasLidas) return;
  ufs.LerSql("select * from uf order by cduf");
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, "select cdmunicipio, cduf, nmmunicipio from municipio");
  st.execute();
  while (st.fetch()) {
    // Each municipality is stored twice: under its state, as "7|CAMPO ALEGRE", and under "*|CAMPO
    // ALEGRE" for any state. emplace keeps the first one fetched when several states have a
    // municipality of that name.
    const std::string chave = std::to_string(st.asInt64(1)) + "|" + nomeCadastro(st.asString(2));
    municipios.emplace(chave, static_cast<std::int32_t>(st.asInt64(0)));
    municipios.emplace("*|" + nomeCadastro(st.asString(2)), static_cast<std::int32_t>(st.asInt64(0)));
  }
  tr.commit();
  referenciasLidas = true;
}

// Looks in the given state first, then takes a municipality of that name in any state, which also
// serves a party whose state is unknown. The result is 0 when the name is not in the table.
std::int32_t NFeXmlImporter::Estado::municipio(std::int32_t cduf, const std::string& nome) {
  lerReferencias();
  const std::string n = nomeCadastro(nome);
  if (auto it = municipios.find(std::to_string(cduf) + "|" + n); it != municipios.end()) return it->second;
  if (auto it = municipios.find("*|" + n); it != municipios.end()) return it->second;
  return 0;
}

// Sets the recipient of the invoice: a party found in the run or the database, a new one queued
// for gravar, or none. The invoice type decides between customer and supplier; with no type, or a
// type other than "C", the recipient is a supplier.
void NFeXmlImporter::Estado::parte(const dnfe::TNFe& n, invoicing::TSaida& s, const invoicing::TTpSaida* tipo,
                                   DocumentoImportado& doc) {
  const bool cliente = tipo && tipo->tpforncliente == "C";
  s.tpforncliente = cliente ? "C" : "F";
  const dnfe::TDest& d = n.Dest;
  const std::string documento = alfanumerico(d.CNPJCPF);
  // A country code of 0 counts as Brazil, so a document without one is treated as domestic.
  const bool brasil = d.EnderDest.cPais == kBrasil || d.EnderDest.cPais == 0;
  const std::string tabela = cliente ? "cliente" : "fornecedor";
  const std::string nome = nomeCadastro(d.xNome);

  // A party of the run, then of the database: by code, document, or name.
  auto codigoDoDocumento = [&]() -> std::int64_t {
    // Leading zeros disappear in the number: "00012" becomes code 12. A document with letters
    // gives 0, and the comparisons by code are then skipped.
    return soDigitos(documento) ? core::parseInt64(documento) : 0;
  };
  std::int64_t codigo = 0;
  if (!documento.empty()) {
    const std::int64_t porCodigo = codigoDoDocumento();
    if (cliente) {
      // Parties created by earlier documents of the run are not in the database before gravar, so
      // they are searched first; otherwise two invoices to the same new customer would create it
      // twice.
      for (const auto& c : clientes)
        if ((porCodigo && c->cdcliente == porCodigo) || digitosDe(c->nucnpj) == documento ||
            digitosDe(c->nucpf) == documento)
          codigo = c->cdcliente;
    } else {
      for (const auto& f : fornecedores)
        if ((porCodigo && f->cdfornecedor == porCodigo) || digitosDe(f->nucnpj) == documento ||
            digitosDe(f->nucpf) == documento)
          codigo = f->cdfornecedor;
    }
    if (codigo == 0) {
      const std::string cd = "cd" + tabela;
      const db::Params pe{{"e", empresa}};
      auto porColuna = [&](const std::string& coluna, const core::Value& valor) {
        return persistence::TGetSQL::getInt("select first 1 " + cd + " from " + tabela + " where cdempresa = :e and " +
                                                coluna + " = :v order by " + cd,
                                            {{"e", empresa}, {"v", valor}});
      };
      // Each step runs only while no party was found. The CNPJ and CPF are compared in their
      // formatted form, the way preencherEndereco stores them, and the code comes last.
      if (documento.size() == 14) codigo = porColuna("nucnpj", cnpjFormatado(documento));
      if (codigo == 0 && documento.size() == 11) codigo = porColuna("nucpf", cpfFormatado(documento));
      if (codigo == 0 && porCodigo) codigo = porColuna(cd, porCodigo);
    }
  } else {
    // Without a document the name is all there is to compare. It went through nomeCadastro, as did
    // the names of the parties the run creates, so accents and case make no difference among
    // these.
    if (cliente) {
      for (const auto& c : clientes)
        if (c->rzsocial == nome) codigo = c->cdcliente;
    } else {
      for (const auto& f : fornecedores)
        if (f->rzsocial == nome) codigo = f->cdfornecedor;
    }
    if (codigo == 0 && !nome.empty())
      codigo = persistence::TGetSQL::getInt("select first 1 cd" + tabela + " from " + tabela +
                                                " where cdempresa = :e and rzsocial = :v order by cd" + tabela,
                                            {{"e", empresa}, {"v", nome}});
  }
  // A party found is used as it stands, and its register is not changed by the document. The code
  // of the other kind is set to 0 so that the invoice names one party only.
  if (codigo != 0) {
    if (cliente) {
      s.cdcliente = codigo;
      s.cdfornecedor = 0;
    } else {
      s.cdfornecedor = codigo;
      s.cdcliente = 0;
    }
    return;
  }
  // A domestic recipient without a document, as in a sale to an unnamed consumer, leaves the
  // invoice without a party. A foreign one without a document goes on and is created.
  if (documento.empty() && brasil) {
    s.cdcliente = s.cdfornecedor = 0;
    return;
  }

  // A new party, written before the run's invoices.
  const std::size_t complemento = opcoes.diretorio ? 20 : std::string::npos;
  // A Brazilian party takes the number of its document as its code. A foreign party, or a document
  // with letters, gives 0 and gets a code from the generator.
  const std::int64_t proprio = brasil ? codigoDoDocumento() : 0;
  if (cliente) {
    auto c = std::make_unique<masterdata::TCliente>();
    c->cdempresa = empresa;
    carimbarInclusao(*c);
    c->cdcliente = proprio != 0 ? proprio : persistence::TGerar::GerarCodigo("cliente");
    preencherEndereco(*c, d, documento, complemento, *this);
    c->nmcliente = c->rzsocial;
    c->dsnumero = corte(nomeCadastro(d.EnderDest.nro), 10);
    // The cbrnc fields repeat the main address, so they are copied only after preencherEndereco
    // and the number have filled it.
    c->dsendcbrnc = c->dsendereco;
    c->dsnumcbrnc = c->dsnumero;
    c->dscomcbrnc = c->dscomplemento;
    c->nucepcbrnc = c->nucep;
    c->nmbaicbrnc = c->nmbairro;
    c->cdmunicipiocbrnc = c->cdmunicipio;
    c->cdufcbrnc = c->cduf;
    c->nufone1cbrnc = c->nufone1;
    c->cdstcliente = statusClienteNovo;
    s.cdcliente = c->cdcliente;
    s.cdfornecedor = 0;
    // The plain pointers are taken before the move below. They stay valid afterwards, because
    // moving the unique_ptr into clientes does not move the customer itself.
    clientesNovos.push_back(c.get());
    doc.clienteNovo = c.get();
    clientes.push_back(std::move(c));
  } else {
    auto f = std::make_unique<masterdata::TFornecedor>();
    f->cdempresa = empresa;
    carimbarInclusao(*f);
    f->cdfornecedor = proprio != 0 ? proprio : persistence::TGerar::GerarCodigo("fornecedor");
    preencherEndereco(*f, d, documento, complemento, *this);
    f->nmfornecedor = f->rzsocial;
    // The layout allows a longer number than the register keeps.
    f->dsnumero = corte(nomeCadastro(d.EnderDest.nro), 10);
    f->cdstfornecedor = statusFornecedorNovo;
    s.cdfornecedor = f->cdfornecedor;
    s.cdcliente = 0;
    // As with a customer, fornecedores becomes the owner, while the list for gravar and the
    // document keep pointers only.
    fornecedoresNovos.push_back(f.get());
    doc.fornecedorNovo = f.get();
    fornecedores.push_back(std::move(f));
  }
}

// Without a document the carrier is left out and the invoice's field is not touched. Otherwise the
// digits of the document, read as a number, serve as the carrier's code.
void NFeXmlImporter::Estado::transportadora(const dnfe::TNFe& n, invoicing::TSaida& s) {
  const dnfe::TTransporta& t = n.Transp.Transporta;
  const std::string documento = digitosDe(t.CNPJCPF);
  if (documento.empty()) return;
  const std::int64_t codigo = core::parseInt64(documento);
  s.cdtransportadora = codigo;
  if (transportadoras.count(codigo)) return;
  auto existe = [&](const std::string& coluna, const core::Value& v) {
    return persistence::TGetSQL::getInt("select first 1 cdtransportadora from transportadora where cdempresa = :e and " +
                                            coluna + " = :v order by cdtransportadora",
                                        {{"e", empresa}, {"v", v}});
  };
  // Searched by code first, then by the formatted CNPJ for 14 digits or the formatted CPF for
  // other lengths, so a carrier registered under another code is still found.
  std::int64_t achado = existe("cdtransportadora", codigo);
  if (achado == 0 && documento.size() == 14) achado = existe("nucnpj", cnpjFormatado(documento));
  if (achado == 0 && documento.size() != 14) achado = existe("nucpf", cpfFormatado(documento));
  if (achado != 0) {
    s.cdtransportadora = achado;
    transportadoras.insert(codigo);
    return;
  }
  masterdata::TTransportadora tr;
  tr.cdtransportadora = codigo;
  if (documento.size() == 14) {
    tr.tppessoa = "J";
    tr.nucnpj = cnpjFormatado(documento);
  } else {
    tr.tppessoa = "F";
    tr.nucpf = cpfFormatado(documento);
  }
  // A carrier without a name is registered with its code as the name, so the name is never empty.
  const std::string nome = core::trimControl(t.xNome);
  tr.rzsocial = tr.nmtransportadora = nome.empty() ? std::to_string(codigo) : nome;
  tr.nuinscest = t.IE;
  tr.dsendereco = t.xEnder;
  // As for the parties, the states must be loaded before the lookup, and the municipality needs
  // the state code.
  lerReferencias();
  const std::int32_t uf = ufs.cduf(t.UF);
  tr.cduf = uf > 0 ? uf : 0;
  tr.cdmunicipio = municipio(tr.cduf, t.xMun);
  // Unlike the customers and suppliers, which wait for gravar, the carrier is inserted at once. It
  // is already stored when the invoice that names it is written, and it stays if that invoice
  // fails.
  tr.Insert();
  transportadoras.insert(codigo);
}

}  // namespace orvane::einvoice
