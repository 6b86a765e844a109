/*
 * Maps the customer, its detail tables and its lookup tables to database columns, and holds the
 * rules that work on the loaded records. Each Meta() describes one table, and
 * registerClienteRecords hands the descriptions to the persistence layer. The detail lists answer
 * questions about one customer, such as its billing e-mails or allowed payment terms. TCliente's
 * check methods throw core::ValidationError at the first problem, so a caller that gets past them
 * may go on to issue the document. TclienteList works as a cache: its lookups search memory, and
 * the adding methods load what is missing.
 */
#include "masterdata/customers/orm/cliente.h"

#include "session/company/orm/segredo.h"

#include "session/rotina/validadocumento.h"
#include "core/errors.h"
#include "core/text.h"
#include "masterdata/lookups/classe/inscricao_estadual.h"
#include "persistence/sessioncontext.h"

namespace orvane::masterdata {

using namespace persistence;
namespace db = platform::db;

// The customer code is itself the key here, not a separate code of the row, so this table extends
// the customer instead of listing details of it.
const RecordMeta& TClienteCTE::Meta() {
  // A local static is initialised once, on first use, even with several threads. The reference
  // therefore stays valid until the program ends, and the address can be registered.
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    // Each entry ties a member to its column. The compiler checks the member but not the text, so
    // a misspelt column name shows up only when the database is used.
    c.push_back(col(&TClienteCTE::cdcliente, "cdcliente", Pk));
    c.push_back(col(&TClienteCTE::cdtpcobranca, "cdtpcobranca", FK));
    c.push_back(col(&TClienteCTE::cdtpag, "cdtpag", FK));
    c.push_back(col(&TClienteCTE::cdcondpagto, "cdcondpagto", FK));
    c.push_back(col(&TClienteCTE::cdfornecedor, "cdfornecedor", FK));
    c.push_back(col(&TClienteCTE::nuapolice, "nuapolice"));
    c.push_back(col(&TClienteCTE::pricmsduplicata, "pricmsduplicata"));
    c.push_back(col(&TClienteCTE::nucontrato, "nucontrato"));
    c.push_back(col(&TClienteCTE::dsobservacaoremetente, "dsobservacaoremetente"));
    c.push_back(col(&TClienteCTE::botraco, "botraco"));
    // The vector holds unique_ptr elements and so can only be moved. The parent description adds
    // the inherited columns, and the lambda lets generic code create a record without knowing its
    // class.
    return RecordMeta("clientecte", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TClienteCTE>(); });
  }();
  return meta;
}
// Keyed by the customer code too, like clientecte: one row of withholding flags for a customer.
const RecordMeta& TClienteRetencao::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TClienteRetencao::cdcliente, "cdcliente", Pk));
    c.push_back(col(&TClienteRetencao::boiss, "boiss"));
    c.push_back(col(&TClienteRetencao::bopis, "bopis"));
    c.push_back(col(&TClienteRetencao::bocofins, "bocofins"));
    c.push_back(col(&TClienteRetencao::bocsll, "bocsll"));
    return RecordMeta("clienteretencao", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TClienteRetencao>(); });
  }();
  return meta;
}
// The address is marked mandatory. The two flags decide which list it enters: bonfe is read by
// ListaEmailNFE and boboleto by ListaEmailBoleto, so one address may be in both lists or in
// neither.
const RecordMeta& TItClienteEmail::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TItClienteEmail::cditclienteemail, "cditclienteemail", Pk));
    c.push_back(col(&TItClienteEmail::cdcliente, "cdcliente", FK));
    c.push_back(col(&TItClienteEmail::email, "email", AObrigatorio));
    c.push_back(col(&TItClienteEmail::bonfe, "bonfe"));
    c.push_back(col(&TItClienteEmail::boboleto, "boboleto"));
    return RecordMeta("itclienteemail", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TItClienteEmail>(); });
  }();
  return meta;
}
// Every column except the row's own key is marked mandatory, dates, price and quantity included.
const RecordMeta& TItClienteCampanha::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TItClienteCampanha::cditclientecampanha, "cditclientecampanha", Pk));
    c.push_back(col(&TItClienteCampanha::cdcliente, "cdcliente", FK | AObrigatorio));
    c.push_back(col(&TItClienteCampanha::cdproduto, "cdproduto", FK | AObrigatorio));
    c.push_back(col(&TItClienteCampanha::cddigitado, "cddigitado", AObrigatorio));
    c.push_back(col(&TItClienteCampanha::dtinicio, "dtinicio", AObrigatorio));
    c.push_back(col(&TItClienteCampanha::dttermino, "dttermino", AObrigatorio));
    c.push_back(col(&TItClienteCampanha::vlunitario, "vlunitario", AObrigatorio));
    c.push_back(col(&TItClienteCampanha::qtitem, "qtitem", AObrigatorio));
    return RecordMeta("itclientecampanha", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TItClienteCampanha>(); });
  }();
  return meta;
}
// The delivery address has its own key and refers to the customer by cdcliente, so a customer can
// have several. It carries its own CNPJ and state registration, apart from those of the customer.
const RecordMeta& TClienteEntrega::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TClienteEntrega::cdclienteentrega, "cdclienteentrega", Pk));
    c.push_back(col(&TClienteEntrega::cdcliente, "cdcliente", FK));
    c.push_back(col(&TClienteEntrega::cduf, "cduf", FK));
    c.push_back(col(&TClienteEntrega::cdmunicipio, "cdmunicipio", FK));
    c.push_back(col(&TClienteEntrega::nmcontato, "nmcontato"));
    c.push_back(col(&TClienteEntrega::nufone, "nufone"));
    c.push_back(col(&TClienteEntrega::nufax, "nufax"));
    c.push_back(col(&TClienteEntrega::nucep, "nucep"));
    c.push_back(col(&TClienteEntrega::dsendereco, "dsendereco"));
    c.push_back(col(&TClienteEntrega::dsnumero, "dsnumero"));
    c.push_back(col(&TClienteEntrega::dscomplemento, "dscomplemento"));
    c.push_back(col(&TClienteEntrega::nucxpostal, "nucxpostal"));
    c.push_back(col(&TClienteEntrega::nmbairro, "nmbairro"));
    c.push_back(col(&TClienteEntrega::nucnpj, "nucnpj"));
    c.push_back(col(&TClienteEntrega::nuinscest, "nuinscest"));
    return RecordMeta("clienteentrega", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TClienteEntrega>(); });
  }();
  return meta;
}
// Documents in other tables point to cditcontcliente, which is why TModelItContCliente moves those
// references before it deletes a contact.
const RecordMeta& TItContCliente::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TItContCliente::cditcontcliente, "cditcontcliente", Pk));
    c.push_back(col(&TItContCliente::cdcliente, "cdcliente", FK));
    c.push_back(col(&TItContCliente::nmitcontcliente, "nmitcontcliente"));
    c.push_back(col(&TItContCliente::email, "email"));
    c.push_back(col(&TItContCliente::homepage, "homepage"));
    c.push_back(col(&TItContCliente::nuramal, "nuramal"));
    c.push_back(col(&TItContCliente::nufone1, "nufone1"));
    c.push_back(col(&TItContCliente::nufone2, "nufone2"));
    c.push_back(col(&TItContCliente::nufax, "nufax"));
    c.push_back(col(&TItContCliente::nmdepartamento, "nmdepartamento"));
    c.push_back(col(&TItContCliente::nmsetor, "nmsetor"));
    c.push_back(col(&TItContCliente::nmfuncao, "nmfuncao"));
    c.push_back(col(&TItContCliente::dtnascimento, "dtnascimento"));
    c.push_back(col(&TItContCliente::dtcontato, "dtcontato"));
    c.push_back(col(&TItContCliente::dsfacebook, "dsfacebook"));
    c.push_back(col(&TItContCliente::dsinstagram, "dsinstagram"));
    return RecordMeta("itcontcliente", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TItContCliente>(); });
  }();
  return meta;
}
// A link row between a customer and a cdtpsaida; both sides are marked mandatory and only the note
// may stay empty.
const RecordMeta& TClienteTpSaida::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TClienteTpSaida::cdclientetpsaida, "cdclientetpsaida", Pk));
    c.push_back(col(&TClienteTpSaida::cdcliente, "cdcliente", FK | AObrigatorio));
    c.push_back(col(&TClienteTpSaida::cdtpsaida, "cdtpsaida", FK | AObrigatorio));
    c.push_back(col(&TClienteTpSaida::dsobservacao, "dsobservacao"));
    return RecordMeta("clientetpsaida", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TClienteTpSaida>(); });
  }();
  return meta;
}
// Besides the inherited columns this row has only its key and the customer; the key is the value
// that TclientefilialList::Lista returns.
const RecordMeta& TClienteFilial::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TClienteFilial::cdclientefilial, "cdclientefilial", Pk));
    c.push_back(col(&TClienteFilial::cdcliente, "cdcliente", FK | AObrigatorio));
    return RecordMeta("clientefilial", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TClienteFilial>(); });
  }();
  return meta;
}
// Each row allows one payment term to the customer. A customer without rows is unrestricted, as
// ExisteCondpagto shows, so deleting the last row opens every term again.
const RecordMeta& TClienteCondpagto::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TClienteCondpagto::cdclientecondpagto, "cdclientecondpagto", Pk));
    c.push_back(col(&TClienteCondpagto::cdcliente, "cdcliente", FK | AObrigatorio));
    c.push_back(col(&TClienteCondpagto::cdcondpagto, "cdcondpagto", FK | AObrigatorio));
    return RecordMeta("clientecondpagto", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TClienteCondpagto>(); });
  }();
  return meta;
}
// Works like the payment terms: the rows restrict the representatives, and having no rows means no
// restriction.
const RecordMeta& TClienteRepresentante::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TClienteRepresentante::cdclienterepresentante, "cdclienterepresentante", Pk));
    c.push_back(col(&TClienteRepresentante::cdcliente, "cdcliente", FK | AObrigatorio));
    c.push_back(col(&TClienteRepresentante::cdrepresentante, "cdrepresentante", FK | AObrigatorio));
    return RecordMeta("clienterepresentante", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TClienteRepresentante>(); });
  }();
  return meta;
}
// The same pattern for order types, checked by Existetppedido.
const RecordMeta& TClienteTppedido::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TClienteTppedido::cdclientetppedido, "cdclientetppedido", Pk));
    c.push_back(col(&TClienteTppedido::cdcliente, "cdcliente", FK | AObrigatorio));
    c.push_back(col(&TClienteTppedido::cdtppedido, "cdtppedido", FK | AObrigatorio));
    return RecordMeta("clientetppedido", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TClienteTppedido>(); });
  }();
  return meta;
}
// Only the name is marked mandatory; the flags may stay empty.
const RecordMeta& TTpCliente::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TTpCliente::cdtpcliente, "cdtpcliente", Pk));
    c.push_back(col(&TTpCliente::nmtpcliente, "nmtpcliente", AObrigatorio));
    c.push_back(col(&TTpCliente::vltpcliente, "vltpcliente"));
    c.push_back(col(&TTpCliente::bogerarmensalidade, "bogerarmensalidade"));
    c.push_back(col(&TTpCliente::prvenda, "prvenda"));
    c.push_back(col(&TTpCliente::bocampanha, "bocampanha"));
    c.push_back(col(&TTpCliente::bofilial, "bofilial"));
    c.push_back(col(&TTpCliente::borisco, "borisco"));
    c.push_back(col(&TTpCliente::bovlatacado, "bovlatacado"));
    c.push_back(col(&TTpCliente::boobservacaointerna, "boobservacaointerna"));
    c.push_back(col(&TTpCliente::boobservacaopedido, "boobservacaopedido"));
    return RecordMeta("tpcliente", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TTpCliente>(); });
  }();
  return meta;
}
// The flags tell what a customer in this status may be used for. VerificarGerarNota reads
// bogerarinfo and bogerarsaida and takes "S" as yes, so an empty flag counts as no.
const RecordMeta& TStCliente::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TStCliente::cdstcliente, "cdstcliente", Pk));
    c.push_back(col(&TStCliente::nmstcliente, "nmstcliente"));
    c.push_back(col(&TStCliente::bonovo, "bonovo"));
    c.push_back(col(&TStCliente::boalterar, "boalterar"));
    c.push_back(col(&TStCliente::boexcluir, "boexcluir"));
    c.push_back(col(&TStCliente::bogerarinfo, "bogerarinfo"));
    c.push_back(col(&TStCliente::bogerarpedido, "bogerarpedido"));
    c.push_back(col(&TStCliente::bogerarsaida, "bogerarsaida"));
    c.push_back(col(&TStCliente::bogerarentrada, "bogerarentrada"));
    c.push_back(col(&TStCliente::bogerarcomissao, "bogerarcomissao"));
    c.push_back(col(&TStCliente::nucor, "nucor"));
    c.push_back(col(&TStCliente::bogerarmensalidade, "bogerarmensalidade"));
    return RecordMeta("stcliente", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TStCliente>(); });
  }();
  return meta;
}
// The last three columns record a release by signature. TModelItProprietario::LiberarcomAssinatura
// fills them through the form's dataset, so renaming one here means renaming it there as well.
const RecordMeta& TItProprietario::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TItProprietario::cditproprietario, "cditproprietario", Pk));
    c.push_back(col(&TItProprietario::cdcliente, "cdcliente", FK | AObrigatorio));
    c.push_back(col(&TItProprietario::nmproprietario, "nmproprietario"));
    c.push_back(col(&TItProprietario::tppessoa, "tppessoa"));
    c.push_back(col(&TItProprietario::nucpfcnpj, "nucpfcnpj"));
    c.push_back(col(&TItProprietario::prsociedade, "prsociedade"));
    c.push_back(col(&TItProprietario::cdusuariol, "cdusuariol", FK));
    c.push_back(col(&TItProprietario::cdcomputadorl, "cdcomputadorl", FK));
    c.push_back(col(&TItProprietario::tsliberado, "tsliberado"));
    return RecordMeta("itproprietario", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TItProprietario>(); });
  }();
  return meta;
}
// Lists only the columns that belong to the customer. Fields used below but absent here, such as
// tppessoa, nucnpj, nucpf, rzsocial and cduf, come from the parent description, TPessoa::Meta().
const RecordMeta& TCliente::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TCliente::cdcliente, "cdcliente", Pk));
    c.push_back(col(&TCliente::nmcliente, "nmcliente"));
    c.push_back(col(&TCliente::cdstcliente, "cdstcliente", FK));
    c.push_back(col(&TCliente::cdtpcliente, "cdtpcliente", FK));
    c.push_back(col(&TCliente::cdtpclientecompra, "cdtpclientecompra", FK));
    c.push_back(col(&TCliente::cdtpclientemensalidade, "cdtpclientemensalidade", FK));
    c.push_back(col(&TCliente::cdrmatividade, "cdrmatividade", FK));
    c.push_back(col(&TCliente::cdtpregime, "cdtpregime", FK));
    c.push_back(col(&TCliente::cdindiedest, "cdindiedest", FK));
    c.push_back(col(&TCliente::boprospeccao, "boprospeccao"));
    c.push_back(col(&TCliente::cdrepresentante, "cdrepresentante", FK));
    c.push_back(col(&TCliente::cdfuncionariovendedor, "cdfuncionariovendedor", FK));
    c.push_back(col(&TCliente::cdcondpagto, "cdcondpagto", FK));
    c.push_back(col(&TCliente::cdtpcobranca, "cdtpcobranca", FK));
    c.push_back(col(&TCliente::cdtpag, "cdtpag", FK));
    c.push_back(col(&TCliente::cdlistapreco, "cdlistapreco", FK));
    c.push_back(col(&TCliente::cdtppedido, "cdtppedido", FK));
    c.push_back(col(&TCliente::bocondpagtoalterar, "bocondpagtoalterar"));
    c.push_back(col(&TCliente::botpcobrancaalterar, "botpcobrancaalterar"));
    c.push_back(col(&TCliente::botpagalterar, "botpagalterar"));
    c.push_back(col(&TCliente::bolistaprecoalterar, "bolistaprecoalterar"));
    c.push_back(col(&TCliente::botppedidoalterar, "botppedidoalterar"));
    c.push_back(col(&TCliente::prdescontomaximo, "prdescontomaximo"));
    c.push_back(col(&TCliente::prdescontoacordo, "prdescontoacordo"));
    c.push_back(col(&TCliente::qtdias, "qtdias"));
    c.push_back(col(&TCliente::cdplconta, "cdplconta", FK));
    c.push_back(col(&TCliente::nuplconta, "nuplconta"));
    c.push_back(col(&TCliente::cdcntcusto, "cdcntcusto", FK));
    c.push_back(col(&TCliente::nucntcusto, "nucntcusto"));
    c.push_back(col(&TCliente::nucntcontabil, "nucntcontabil"));
    c.push_back(col(&TCliente::cdconta, "cdconta", FK));
    c.push_back(col(&TCliente::nucntcorrente, "nucntcorrente"));
    c.push_back(col(&TCliente::cdcontrato, "cdcontrato", FK));
    c.push_back(col(&TCliente::vlcontrato, "vlcontrato"));
    c.push_back(col(&TCliente::prcontrato, "prcontrato"));
    c.push_back(col(&TCliente::cdproduto, "cdproduto", FK));
    c.push_back(col(&TCliente::cdprodutomensalidade, "cdprodutomensalidade", FK));
    c.push_back(col(&TCliente::nudiamensalidade, "nudiamensalidade"));
    c.push_back(col(&TCliente::dtcadastrosocio, "dtcadastrosocio"));
    c.push_back(col(&TCliente::dtdesfiliacao, "dtdesfiliacao"));
    c.push_back(col(&TCliente::cdclienteoutro, "cdclienteoutro"));
    c.push_back(col(&TCliente::nucep, "nucep"));
    c.push_back(col(&TCliente::nucxpostal, "nucxpostal"));
    // The columns ending in cbrnc hold a separate set of address data. ConsistirDadosparaBoleto
    // accepts either one of them or the matching main field.
    c.push_back(col(&TCliente::dsendcbrnc, "dsendcbrnc"));
    c.push_back(col(&TCliente::dsnumcbrnc, "dsnumcbrnc"));
    c.push_back(col(&TCliente::dscomcbrnc, "dscomcbrnc"));
    c.push_back(col(&TCliente::nmbaicbrnc, "nmbaicbrnc"));
    c.push_back(col(&TCliente::nucepcbrnc, "nucepcbrnc"));
    c.push_back(col(&TCliente::nucxpcbrnc, "nucxpcbrnc"));
    c.push_back(col(&TCliente::cdufcbrnc, "cdufcbrnc", FK));
    c.push_back(col(&TCliente::cdmunicipiocbrnc, "cdmunicipiocbrnc", FK));
    c.push_back(col(&TCliente::nucnpjcbrnc, "nucnpjcbrnc"));
    c.push_back(col(&TCliente::nufone1cbrnc, "nufone1cbrnc"));
    c.push_back(col(&TCliente::nufone2cbrnc, "nufone2cbrnc"));
    c.push_back(col(&TCliente::nufone3cbrnc, "nufone3cbrnc"));
    c.push_back(col(&TCliente::nufaxcbrnc, "nufaxcbrnc"));
    c.push_back(col(&TCliente::nufone1, "nufone1"));
    c.push_back(col(&TCliente::nufone2, "nufone2"));
    c.push_back(col(&TCliente::nufone3, "nufone3"));
    c.push_back(col(&TCliente::nufone4, "nufone4"));
    c.push_back(col(&TCliente::nufone5, "nufone5"));
    c.push_back(col(&TCliente::nufax, "nufax"));
    c.push_back(col(&TCliente::nucelular, "nucelular"));
    c.push_back(col(&TCliente::nuramal, "nuramal"));
    c.push_back(col(&TCliente::nuddg1, "nuddg1"));
    c.push_back(col(&TCliente::nuddg2, "nuddg2"));
    c.push_back(col(&TCliente::email, "email"));
    c.push_back(col(&TCliente::homepage, "homepage"));
    c.push_back(col(&TCliente::nuinscmunicipal, "nuinscmunicipal"));
    c.push_back(col(&TCliente::nucae, "nucae"));
    c.push_back(col(&TCliente::nucei, "nucei"));
    c.push_back(col(&TCliente::numei, "numei"));
    c.push_back(col(&TCliente::nurntrc, "nurntrc"));
    c.push_back(col(&TCliente::isuf, "isuf"));
    c.push_back(col(&TCliente::nuidentid, "nuidentid"));
    c.push_back(col(&TCliente::cdsexo, "cdsexo"));
    c.push_back(col(&TCliente::cdestcivil, "cdestcivil", FK));
    c.push_back(col(&TCliente::dtnascimento, "dtnascimento"));
    c.push_back(col(&TCliente::nmmae, "nmmae"));
    c.push_back(col(&TCliente::nmpai, "nmpai"));
    c.push_back(col(&TCliente::nmconjuge, "nmconjuge"));
    c.push_back(col(&TCliente::nmnaturalidade, "nmnaturalidade"));
    c.push_back(col(&TCliente::dtfundacao, "dtfundacao"));
    c.push_back(col(&TCliente::dtcadastro, "dtcadastro"));
    c.push_back(col(&TCliente::dtconsultaspc, "dtconsultaspc"));
    c.push_back(col(&TCliente::vllimite, "vllimite"));
    c.push_back(col(&TCliente::dtlimite, "dtlimite"));
    c.push_back(col(&TCliente::vlfat6meses, "vlfat6meses"));
    c.push_back(col(&TCliente::bopendentecobranca, "bopendentecobranca"));
    c.push_back(col(&TCliente::bongerarboletofaturamento, "bongerarboletofaturamento"));
    c.push_back(col(&TCliente::bongerarcobranca, "bongerarcobranca"));
    c.push_back(col(&TCliente::bongerarnfse, "bongerarnfse"));
    c.push_back(col(&TCliente::bodebitoautomatico, "bodebitoautomatico"));
    c.push_back(col(&TCliente::bonfeenviarpdf, "bonfeenviarpdf"));
    c.push_back(col(&TCliente::bonenviarpdf, "bonenviarpdf"));
    c.push_back(col(&TCliente::boretencaoiss, "boretencaoiss"));
    c.push_back(col(&TCliente::bonaceitaret, "bonaceitaret"));
    c.push_back(col(&TCliente::dsobservacao, "dsobservacao"));
    c.push_back(col(&TCliente::dsobsfinanc, "dsobsfinanc"));
    c.push_back(col(&TCliente::dsobservacaofaturamento, "dsobservacaofaturamento"));
    c.push_back(col(&TCliente::dsobservacaointerna, "dsobservacaointerna"));
    c.push_back(col(&TCliente::dsobservacaopedido, "dsobservacaopedido"));
    c.push_back(col(&TCliente::dsobservacaoapp, "dsobservacaoapp"));
    c.push_back(col(&TCliente::nmusuarioatm, "nmusuarioatm"));
    // The password is declared with colSegredo because its member is a TSegredo, not plain text.
    // Code should read and write it through senhaAtm and setSenhaAtm.
    c.push_back(colSegredo(&TCliente::dssenhaatm, "dssenhaatm"));
    c.push_back(col(&TCliente::nucodigoatm, "nucodigoatm"));
    return RecordMeta("cliente", std::move(c), &TPessoa::Meta(), [] { return std::make_unique<TCliente>(); });
  }();
  return meta;
}

// Calling Meta() builds each description, and its address can be kept because the object is
// static. A new record class of this file has to be added to this list to be registered with the
// others. Pointers are used because an initializer list cannot hold references.
void registerClienteRecords() {
  for (const RecordMeta* m :
       {&TCliente::Meta(), &TClienteCTE::Meta(), &TClienteRetencao::Meta(), &TItClienteEmail::Meta(),
        &TItClienteCampanha::Meta(), &TClienteEntrega::Meta(), &TItContCliente::Meta(), &TClienteTpSaida::Meta(),
        &TClienteFilial::Meta(), &TClienteCondpagto::Meta(), &TClienteRepresentante::Meta(),
        &TClienteTppedido::Meta(), &TTpCliente::Meta(), &TStCliente::Meta(), &TItProprietario::Meta()})
    registerRecord(*m);
}

namespace {
// Separates lines in the messages and in the e-mail lists.
constexpr const char* CR = "\r";
// Carries only a text, without a column name. Because it never returns, checks can call it as
// their last statement without a return value after it.
[[noreturn]] void recusar(const std::string& texto) { throw core::ValidationError(texto); }
// True when nothing but spaces is left: "" and "   " give true, "12 A" gives false. A true result
// therefore means that the field is missing.
bool semBrancos(const std::string& s) { return core::removeAll(s, ' ').empty(); }
}  // namespace

// ---------------------------------------------------------------- detail lists

std::string TitclienteemailList::ListaEmailNFE() const {
  std::string out;
  for (const auto& e : items) {
    // Only "S" selects the address; an empty flag leaves it out.
    if (e->bonfe != "S") continue;
    // The separator goes before every address but the first, so the result never starts or ends
    // with one.
    if (!out.empty()) out += CR;
    out += e->email;
  }
  return out;
}

// The caller picks the separator: two selected addresses a and b come out on separate lines with
// boquebra, and as "a;b" without it. No selected address gives an empty text.
std::string TitclienteemailList::ListaEmailBoleto(bool boquebra) const {
  std::string out;
  for (const auto& e : items) {
    if (e->boboleto != "S") continue;
    if (!out.empty()) out += boquebra ? CR : ";";
    out += e->email;
  }
  return out;
}

// Loads the addresses of one customer into a temporary list, for callers that have only the code,
// and returns them separated by semicolons.
std::string TitclienteemailList::listaemailboletos(std::int64_t cdcliente) {
  TitclienteemailList l;
  l.LerMestre("cdcliente", cdcliente);
  return l.ListaEmailBoleto(false);
}

// A contact is never equal to itself, because the keys must differ. Name, first phone and e-mail
// are compared exactly, so a difference in case or spacing keeps two contacts apart. The remaining
// columns are ignored, and whatever they hold in the repeated contact goes away with it in a
// merge.
bool TItContCliente::Igual(const TItContCliente& outro) const {
  return outro.cditcontcliente != cditcontcliente && outro.nmitcontcliente == nmitcontcliente &&
         outro.nufone1 == nufone1 && outro.email == email;
}

// Each code has a comma before it, the first one included: rows 4 and 9 give ",4,9". The result
// can thus follow another code directly, and a customer without rows gives "".
std::string TclientefilialList::Lista(std::int64_t cdcliente) {
  TclientefilialList l;
  l.LerMestre("cdcliente", cdcliente);
  std::string out;
  for (const auto& f : l.items) out += "," + core::formatInt(f->cdclientefilial);
  return out;
}

// An empty list means that the customer has no restriction, so any term is accepted. With rows for
// terms 2 and 5, term 5 passes and term 7 does not. The list must already be loaded, since an
// unloaded one would also accept everything.
bool TclientecondpagtoList::ExisteCondpagto(std::int32_t cdcondpagto) const {
  if (items.empty()) return true;
  for (const auto& r : items)
    if (r->cdcondpagto == cdcondpagto) return true;
  return false;
}

// The same rule as for the payment terms: no rows, no restriction.
bool TclienterepresentanteList::Existerepresentante(std::int32_t cdrepresentante) const {
  if (items.empty()) return true;
  for (const auto& r : items)
    if (r->cdrepresentante == cdrepresentante) return true;
  return false;
}

// No rows again means that every order type is accepted.
bool TclientetppedidoList::Existetppedido(std::int64_t cdtppedido) const {
  if (items.empty()) return true;
  for (const auto& r : items)
    if (r->cdtppedido == cdtppedido) return true;
  return false;
}

// Gives the position in the list, not a code; -1 means not found and must be tested before it is
// used as an index.
int TtpclienteList::indice(std::int32_t cdtpcliente) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdtpcliente == cdtpcliente) return static_cast<int>(i);
  return -1;
}

// Builds the inside of an SQL "in" list: types 3 and 7 give "3,7". An empty list gives "", which
// is not valid between the parentheses, so callers have to deal with that case first.
std::string TtpclienteList::CodigoIn() const {
  std::string out;
  for (const auto& t : items) out += (out.empty() ? "" : ",") + core::formatInt(t->cdtpcliente);
  return out;
}

// Both flags must be "S". The status is read from the database on each call, so a change to its
// flags takes effect at once. The name of the status goes into the message so that the person
// knows what to change.
void TStCliente::VerificarGerarNota(std::int32_t cdstcliente) {
  TStCliente st;
  st.Select(cdstcliente);
  if (!(st.bogerarinfo == "S" && st.bogerarsaida == "S"))
    recusar("Cliente está no status " + st.nmstcliente + CR + "que não permite gerar nota fiscal.");
}

int TstclienteList::indice(std::int32_t cdstcliente) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdstcliente == cdstcliente) return static_cast<int>(i);
  return -1;
}

// The search does not stop at a match, so with repeated names the last one in the list wins. The
// name must match exactly, and -1 means that there is none.
std::int32_t TstclienteList::Codigo(const std::string& nome) const {
  std::int32_t out = -1;
  for (const auto& s : items)
    if (s->nmstcliente == nome) out = s->cdstcliente;
  return out;
}

std::string TstclienteList::Nome(std::int32_t cdstcliente) const {
  int i = indice(cdstcliente);
  return i < 0 ? std::string() : items[static_cast<std::size_t>(i)]->nmstcliente;
}

// An unknown status gives 0, which a caller cannot tell apart from a status whose stored value is
// 0.
std::int32_t TstclienteList::nucor(std::int32_t cdstcliente) const {
  int i = indice(cdstcliente);
  return i < 0 ? 0 : items[static_cast<std::size_t>(i)]->nucor;
}

// ---------------------------------------------------------------- TCliente

std::string TCliente::ProtegerSenhaAtm(std::string_view senha) {
  // Empty stays empty and is not passed to the encoder, so a missing password remains recognisable
  // as missing in its stored form.
  return senha.empty() ? std::string() : codificadorSegredo().proteger(senha);
}
// The reverse of ProtegerSenhaAtm, with the same exception for empty text.
std::string TCliente::AbrirSenhaAtm(std::string_view armazenada) {
  return armazenada.empty() ? std::string() : codificadorSegredo().abrir(armazenada);
}
// Passes the value through a temporary TSegredo and returns the form that class would store,
// without touching any customer.
std::string TCliente::SenhaAtmArmazenada(std::string_view armazenada) {
  TSegredo s;
  s.carregar(std::string(armazenada));
  return s.armazenado();
}
std::string TCliente::senhaAtm() const { return dssenhaatm.texto(); }
void TCliente::setSenhaAtm(std::string_view senha) { dssenhaatm.set(std::string(senha)); }

// Every type other than "J" takes the CPF, an undefined type included.
std::string TCliente::nucnpjcpf() const { return tppessoa == "J" ? nucnpj : nucpf; }

std::string TCliente::nucnpjcpfSemCaracter() const {
  // Code 0 means that no customer is loaded; the result is empty and nobody is notified.
  if (cdcliente == 0) return {};
  // An undefined type only informs the person. The method goes on and returns the digits of the
  // CPF.
  if (tppessoa != "J" && tppessoa != "F")
    session().interaction().inform("Não está definido o tipo de pessoa no cadastro do cliente.");
  // The CNPJ loses only its mask, because it may contain letters that a digits-only filter would
  // drop. The CPF is reduced to its digits.
  return tppessoa == "J" ? app::TCheckDocument::SemMascara(nucnpj) : digitos(nucpf);
}

// A customer whose state is "EX" has no Brazilian document to show, so the result is empty even if
// one is filled in.
std::string TCliente::cnpjcpf() const {
  if (referencias().sguf(cduf) == "EX") return {};
  return tppessoa == "J" ? nucnpj : nucpf;
}

// Builds the text line by line from the loaded fields; the names of city, state and regime come
// from the reference lookup. Number, complement, regime and customer type appear only when they
// are filled. For code 0 it is empty.
std::string TCliente::hint_rzsocial() const {
  if (cdcliente == 0) return {};
  if (tppessoa.empty()) session().interaction().inform("Não está definido o tipo de pessoa no cadastro do cliente.");
  std::string h = tppessoa == "J" ? "CNPJ: " + nucnpj + " Inscrição Estadual: " + nuinscest : "CPF: " + nucpf;
  // CR is a character pointer, and two pointers cannot be added, so one side has to become a
  // std::string first.
  h += std::string(CR) + "Endereço: " + dsendereco;
  if (!dsnumero.empty()) h += ", " + dsnumero;
  if (!dscomplemento.empty()) h += ", " + dscomplemento;
  ReferenceLookup& ref = referencias();
  h += " Fone: " + nufone1 + CR + "Bairro: " + nmbairro + " Cidade: " + ref.nmmunicipio(cdmunicipio) +
       " UF: " + ref.sguf(cduf) + " CEP: " + nucep;
  if (cdtpregime != 0) h += std::string(CR) + "Tipo Regime:" + ref.nmtpregime(cdtpregime);
  if (cdtpcliente != 0) h += std::string(CR) + "Tipo cliente: " + nomeDoCodigo("tpcliente", cdtpcliente);
  return h;
}

// Returns a condition with named parameters, so the values never become part of the SQL text. The
// person type is always compared. When the matching document is empty the type is the only
// condition left, so callers that want one person should make sure that the document is filled.
FiltroSql TCliente::SqlWhereDocumento() const {
  FiltroSql f{"tppessoa=:tppessoa", {{"tppessoa", tppessoa}}};
  if (tppessoa == "J" && !nucnpj.empty()) {
    // Older rows keep the CNPJ with its mask, newer ones its fourteen characters.
    const std::string semMascara = app::TCheckDocument::SemMascara(nucnpj);
    f.params.add("nucnpj", nucnpj);
    // With fourteen characters the condition accepts the text as it stands, without the mask and
    // with it, so either way of storing the number is found. Any other length is compared only as
    // typed.
    if (semMascara.size() == 14) {
      f.where += " and nucnpj in (:nucnpj, :semmascara, :mascarado)";
      f.params.add("semmascara", semMascara);
      f.params.add("mascarado", app::TCheckDocument::Formatacnpj(semMascara));
    } else {
      f.where += " and nucnpj=:nucnpj";
    }
  } else if (tppessoa == "F" && !nucpf.empty()) {
    f.where += " and nucpf=:nucpf";
    f.params.add("nucpf", nucpf);
  }
  return f;
}

// The order of the tests matters: cdtpclientecompra 1 or 2 decides before the person type is
// looked at. An "F" customer with cdtpclientecompra 2 gives 5, and with 0 gives 3. A "J" customer
// with cdtpregime 3 gives 1, and with an unlisted regime gives 0.
std::int32_t TCliente::obtertpregime() const {
  if (cdtpclientecompra == 1) return 4;
  if (cdtpclientecompra == 2) return 5;
  if (tppessoa != "J") return 3;
  if (cdtpregime == 1 || cdtpregime == 2) return 2;
  if (cdtpregime == 3 || cdtpregime == 4) return 1;
  return 0;
}

// User, password and code are needed together; one missing value makes the whole set count as not
// filled.
bool TCliente::AtmAberbacaoPreenchido() const {
  return !nmusuarioatm.empty() && !dssenhaatm.empty() && !nucodigoatm.empty();
}

// Stops at the first problem, so the person sees one message at a time. The type is tested first
// because it decides which document is required.
void TCliente::CheckTomadorNFSE() const {
  if (tppessoa.empty()) recusar("Tipo de pessoa não está identificado no cliente " + nmcliente + ".");
  if (tppessoa == "J" && digitos(nucnpj).empty()) recusar("CNPJ não está preenchido no cliente " + nmcliente + ".");
  if (tppessoa == "F" && digitos(nucpf).empty()) recusar("CPF não está preenchido no cliente " + nmcliente + ".");
  // The length is counted in characters, not in bytes, so an accented letter counts once. Exactly
  // 80 still passes.
  std::size_t n = core::utf8Length(email);
  if (n > 80)
    recusar("Email (" + core::formatInt(static_cast<std::int64_t>(n)) +
            ") do Cliente não pode ser acima de 80 caracteres.");
  // The e-mail is optional: a blank one skips the format check, and only a filled one has to be
  // valid.
  if (!core::trimBlanks(email).empty() && !app::TCheckDocument::IsValidEmail(email))
    recusar(std::string("email do cliente ") + CR + email + CR + "inválido.");
  if (rzsocial.find('&') != std::string::npos)
    recusar("Razão social do cliente não pode ter o caracter especial \"&\".");
  if (core::trimBlanks(dsnumero).empty()) recusar("Número do endereço não pode ser um campo vazio.");
}

// Each item is accepted from the billing data or from the main data, and only when both are empty
// is it refused. The messages end with the customer code, so that the customer can be found when
// many are processed in one run.
void TCliente::ConsistirDadosparaBoleto() const {
  const std::string fim = core::formatInt(cdcliente) + ".";
  auto vazio = [](const std::string& a, const std::string& b) { return a.empty() && b.empty(); };
  if (rzsocial.empty()) recusar("Razão social não preenchido no cliente " + fim);
  if (vazio(nucepcbrnc, nucep)) recusar("Número do CEP não preenchido no cliente " + fim);
  if (vazio(dsendcbrnc, dsendereco)) recusar("Endereço não preenchido no cliente " + fim);
  if (vazio(dsnumcbrnc, dsnumero)) recusar("Número do Endereço não preenchido no cliente " + fim);
  if (vazio(nmbaicbrnc, nmbairro)) recusar("Bairro não preenchido no cliente " + fim);
  if (cdufcbrnc == 0 && cduf == 0) recusar("UF não preenchido no cliente " + fim);
  if (cdmunicipiocbrnc == 0 && cdmunicipio == 0) recusar("Município não preenchido no cliente " + fim);
  // Any type other than "F" needs a CNPJ here, an undefined type included.
  if (tppessoa != "F" && digitos(nucnpj).empty()) recusar("CNPJ não preenchido no cliente " + fim);
  if (tppessoa == "F" && digitos(nucpf).empty()) recusar("CPF não preenchido no cliente " + fim);
}

// Unlike the other checks, this one can change the customer, which is why it is not const.
void TCliente::ConsistirNFE() {
  // A missing country is filled with 1058 and saved before the checks run, so the correction is
  // made even if a later check refuses the customer.
  if (cdpais == 0) {
    cdpais = 1058;
    Update();
  }
  if (digitos(nucep).empty()) recusar("CEP do destinatário não está preenchido.");
  // The number and the street must contain something other than spaces, while the CEP must contain
  // at least one digit.
  if (semBrancos(dsnumero)) recusar("Número do Endereço do destinatário não está preenchido.");
  if (semBrancos(dsendereco)) recusar("Endereço do destinatário não está preenchido.");
  // Customers whose state is "EX" are done here: neither a document nor a registration indicator
  // is asked of them.
  if (referencias().sguf(cduf) == "EX") return;
  if (tppessoa == "F" && digitos(nucpf).empty())
    recusar("Para emissão de Nota Fiscal é obrigatório o preenchimento do cpf.");
  // The registration indicator is required only of "J" customers, so the other types end here.
  if (tppessoa != "J") return;
  if (digitos(nucnpj).empty()) recusar("Para emissão de Nota Fiscal é obrigatório o preenchimento do cnpj.");
  if (cdindiedest == 0) recusar("Indicador de inscrição estadual não preenchido no cliente.");
}

// Similar to ConsistirNFE but read-only: it neither fills the country nor looks at the
// registration indicator, and it does check the number of the state registration.
void TCliente::Consistir_dados_nfe() const {
  if (digitos(nucep).empty()) recusar("Número do CEP do Cliente não está preenchido.");
  if (semBrancos(dsnumero)) recusar("Número do Endereço do Cliente não está preenchido.");
  if (semBrancos(dsendereco)) recusar("Endereço do Cliente não está preenchido.");
  std::string uf = referencias().sguf(cduf);
  // Foreign customers skip the document test only. In the other states every type but "J" needs a
  // CPF.
  if (uf != "EX") {
    if (tppessoa == "J" && digitos(nucnpj).empty()) recusar("CNPJ do Cliente não está preenchido.");
    if (tppessoa != "J" && digitos(nucpf).empty()) recusar("CPF do Cliente não está preenchido.");
  }
  std::string fone = digitos(nufone1);
  if (!fone.empty() && fone.size() != 10)
    recusar("Número do Telefone do destinatário não está preenchido completamente.");
  // A person may have no state registration. One that is filled in is checked for "F" customers
  // too, against the rules of the customer's state.
  if (tppessoa == "F" && nuinscest.empty()) return;
  if (!ValidarInscricaoEstadual(nuinscest, uf).empty())
    recusar(std::string("Número da Inscrição Estadual inválida do destinatário.") + CR +
            "Altere o cadastro antes de continuar.");
}

// Returns true or throws; it never returns false, so the result needs no test. The exemptions come
// first and the number is validated only when none applies. With indicator 3 an empty registration
// passes, while a filled one still has to be valid.
bool TCliente::ValidarNuinscestParaDocumentoEletronico() const {
  // Indicator 2 passes whatever the registration field contains.
  if (cdindiedest == 2) return true;
  if (cdindiedest == 3 && nuinscest.empty()) return true;
  if (tppessoa == "F" && nuinscest.empty()) return true;
  if (ValidarInscricaoEstadual(nuinscest, referencias().sguf(cduf)).empty()) return true;
  recusar("Número da Inscrição Estadual inválida do " + core::formatInt(cdcliente) + " - " + nmcliente + ".");
}

// Derives a missing person type from the documents and saves it. A type that is already set is
// never changed, even if it disagrees with the documents. Without digits in either document there
// is nothing to derive it from, and the customer is refused.
void TCliente::CorrigirTpPessoa() {
  if (!tppessoa.empty()) return;
  bool cnpj = !digitos(nucnpj).empty(), cpf = !digitos(nucpf).empty();
  if (!cnpj && !cpf) recusar("Tipo de pessoa não está identificado no cliente.");
  if (cnpj) {
    tppessoa = "J";
    Update();
  }
  if (cpf) {
    tppessoa = "F";
    Update();
  }
}

// ---------------------------------------------------------------- TclienteList

int TclienteList::Indice(std::int64_t cdcliente) const {
  // Searches only what is already loaded and compares the code alone; use the form with the
  // company when the list mixes companies.
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdcliente == cdcliente) return static_cast<int>(i);
  return -1;
}

// Customer codes are unique only within a company, so both parts have to match.
int TclienteList::Indice(std::int64_t cdempresa, std::int64_t cdcliente) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdempresa == cdempresa && items[i]->cdcliente == cdcliente) return static_cast<int>(i);
  return -1;
}

// The list keeps ownership of the record. The pointer must not be deleted and is valid only while
// the item stays in the list; null means that the customer is not loaded.
TCliente* TclienteList::obtercliente(std::int64_t cdcliente) {
  int i = Indice(cdcliente);
  return i < 0 ? nullptr : items[static_cast<std::size_t>(i)].get();
}

// Compares the stored text exactly, so a CNPJ with its mask does not match the same number without
// it.
int TclienteList::indiceCNPJ(const std::string& valor) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->nucnpj == valor) return static_cast<int>(i);
  return -1;
}

// Returns the position of the customer, loading it on the first request. Later calls for the same
// code find it in memory, so changes made in the database since then are not seen.
int TclienteList::AdicionarSeNaoExistir(std::int64_t cdcliente) {
  int i = Indice(cdcliente);
  if (i >= 0) return i;
  // New() appends the record before it is loaded. If the customer does not exist, the empty record
  // must be taken off again, or it would stay in the list as a customer with no data.
  TCliente* c = New();
  if (!c->Select(cdcliente)) {
    items.pop_back();
    return -1;
  }
  return Count() - 1;
}

// The same steps with the company as part of the key, for customers outside the session's company.
int TclienteList::AdicionarSeNaoExistir(std::int64_t cdempresa, std::int64_t cdcliente) {
  int i = Indice(cdempresa, cdcliente);
  if (i >= 0) return i;
  TCliente* c = New();
  if (!c->Select(cdempresa, cdcliente)) {
    items.pop_back();
    return -1;
  }
  return Count() - 1;
}

// For callers that want the record instead of its position; null when the customer does not exist.
TCliente* TclienteList::AdicionarSeNaoExistirCliente(std::int64_t cdcliente) {
  int i = AdicionarSeNaoExistir(cdcliente);
  return i < 0 ? nullptr : items[static_cast<std::size_t>(i)].get();
}

// Shared by the three searches below. The column name and the member must denote the same field,
// or the search in memory and the one in the database would disagree. The column goes into the SQL
// text as it is, so it has to be a fixed name from the code; the value is passed as a parameter.
int TclienteList::adicionarPor(const char* coluna, const std::string& valor, std::string TCliente::*membro) {
  for (std::size_t i = 0; i < items.size(); ++i)
    if ((*items[i]).*membro == valor) return static_cast<int>(i);
  TCliente* c = New();
  if (!selecionar(*c, std::string(coluna) + "=:valor", {{"valor", valor}})) {
    items.pop_back();
    return -1;
  }
  return Count() - 1;
}

// The value must be written as it is stored, since both searches compare for equality and do not
// remove the mask.
int TclienteList::AdicionarSeNaoExistirCNPJ(const std::string& v) { return adicionarPor("nucnpj", v, &TCliente::nucnpj); }
int TclienteList::AdicionarSeNaoExistirCPF(const std::string& v) { return adicionarPor("nucpf", v, &TCliente::nucpf); }
int TclienteList::adicionarsenaoexistirzsocial(const std::string& v) {
  return adicionarPor("rzsocial", v, &TCliente::rzsocial);
}

// Only looks at loaded customers and never reads the database; an empty result may mean just that
// the customer was not loaded. nomedocodigo loads it first.
std::string TclienteList::nmcliente(std::int64_t cdcliente) const {
  int i = Indice(cdcliente);
  return i < 0 ? std::string() : items[static_cast<std::size_t>(i)]->nmcliente;
}

// Adds the customer to the list as a side effect, so asking repeatedly for the same name costs one
// query. An unknown code gives "" and is queried again each time.
std::string TclienteList::nomedocodigo(std::int64_t cdcliente) {
  int i = AdicionarSeNaoExistir(cdcliente);
  return i < 0 ? std::string() : items[static_cast<std::size_t>(i)]->nmcliente;
}

std::string TclienteList::nomedocodigo(std::int64_t cdempresa, std::int64_t cdcliente) {
  int i = AdicionarSeNaoExistir(cdempresa, cdcliente);
  return i < 0 ? std::string() : items[static_cast<std::size_t>(i)]->nmcliente;
}

// True only for a customer that exists and has no state. Code 0 and an unknown code both give
// false, so false does not prove that a state is filled in.
bool TclienteList::clientesemuf(std::int64_t cdcliente) {
  if (cdcliente == 0) return false;
  int i = AdicionarSeNaoExistir(cdcliente);
  return i >= 0 && items[static_cast<std::size_t>(i)]->cduf == 0;
}

// Understands only the columns nucnpj and nucpf; any other name gives 0, the same as no match.
// Only loaded customers are searched, and the first match wins.
std::int64_t TclienteList::CodigodoString(const std::string& valor, const std::string& coluna) const {
  for (const auto& c : items) {
    if (coluna == "nucnpj" && c->nucnpj == valor) return c->cdcliente;
    if (coluna == "nucpf" && c->nucpf == valor) return c->cdcliente;
  }
  return 0;
}

}  // namespace orvane::masterdata
