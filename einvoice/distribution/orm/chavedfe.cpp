/*
 * Maps the three distribution records to their tables. Each Meta() collects pairs of member
 * pointer and column name, then moves them into a RecordMeta together with the table name, the
 * metadata of TRegistroOrvane and a factory for blank records. TChaveDFE is the row the other two
 * point to through their cdchavedfe foreign key.
 */
#include "einvoice/distribution/orm/chavedfe.h"

namespace orvane::einvoice {

using namespace persistence;

const RecordMeta& TDistribuicaoDFE::Meta() {
  // The lambda runs once, on the first call; later calls return the same object, so the reference
  // stays valid until the program ends.
  static const RecordMeta meta = [] {
    // The columns are held by unique_ptr, which an initializer list could not move out of; hence
    // the push_back calls and the final std::move.
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TDistribuicaoDFE::cddistribuicaodfe, "cddistribuicaodfe", Pk));
    c.push_back(col(&TDistribuicaoDFE::cdchavedfe, "cdchavedfe", FK));
    c.push_back(col(&TDistribuicaoDFE::nusu, "nusu"));
    c.push_back(col(&TDistribuicaoDFE::nutiponfe, "nutiponfe"));
    c.push_back(col(&TDistribuicaoDFE::dsimpresso, "dsimpresso"));
    c.push_back(col(&TDistribuicaoDFE::dtrecebimento, "dtrecebimento"));
    c.push_back(col(&TDistribuicaoDFE::nuchavenfe, "nuchavenfe"));
    c.push_back(col(&TDistribuicaoDFE::dsxml, "dsxml"));
    return RecordMeta("distribuicaodfe", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TDistribuicaoDFE>(); });
  }();
  return meta;
}

// The distribuicaodfe list of the class has no column here: packets are rows of their own table
// and are not written through this mapping.
const RecordMeta& TChaveDFE::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TChaveDFE::cdchavedfe, "cdchavedfe", Pk));
    c.push_back(col(&TChaveDFE::nuchavenfe, "nuchavenfe"));
    c.push_back(col(&TChaveDFE::cdtpchavedfe, "cdtpchavedfe", FK));
    c.push_back(col(&TChaveDFE::cdstchavedfe, "cdstchavedfe", FK));
    c.push_back(col(&TChaveDFE::bolancado, "bolancado"));
    // The manager reads 0 here as "no goods receipt yet" and then opens none.
    c.push_back(col(&TChaveDFE::cdentrada, "cdentrada", FK));
    c.push_back(col(&TChaveDFE::cdfornecedor, "cdfornecedor", FK));
    c.push_back(col(&TChaveDFE::nucnpj, "nucnpj"));
    c.push_back(col(&TChaveDFE::nuinscest, "nuinscest"));
    c.push_back(col(&TChaveDFE::nmemitente, "nmemitente"));
    c.push_back(col(&TChaveDFE::dtemissao, "dtemissao"));
    c.push_back(col(&TChaveDFE::hremissao, "hremissao"));
    c.push_back(col(&TChaveDFE::vltotal, "vltotal"));
    c.push_back(col(&TChaveDFE::nuserie, "nuserie"));
    c.push_back(col(&TChaveDFE::nudocumento, "nudocumento"));
    return RecordMeta("chavedfe", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TChaveDFE>(); });
  }();
  return meta;
}

const RecordMeta& TEventoDistribuicaoDFE::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TEventoDistribuicaoDFE::cdeventodistribuicaodfe, "cdeventodistribuicaodfe", Pk));
    c.push_back(col(&TEventoDistribuicaoDFE::cdtpeventodistribuicaodfe, "cdtpeventodistribuicaodfe", FK));
    c.push_back(col(&TEventoDistribuicaoDFE::cdchavedfe, "cdchavedfe", FK));
    c.push_back(col(&TEventoDistribuicaoDFE::dsjustificativa, "dsjustificativa"));
    c.push_back(col(&TEventoDistribuicaoDFE::nulote, "nulote"));
    c.push_back(col(&TEventoDistribuicaoDFE::dsxml, "dsxml"));
    return RecordMeta("eventodistribuicaodfe", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TEventoDistribuicaoDFE>(); });
  }();
  return meta;
}

}  // namespace orvane::einvoice
