#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "masterdata/customers/model/referencias.h"
#include "platform/db/dataset.h"

namespace orvane::masterdata {

class TTransportadora;
class TFornecedor;

// The carrier operations other forms and the maintenance functions call by
// carrier code. Each renumbering, negative-code or copy run is written in one
// transaction: the carrier under its new code, every column of the database
// that holds the old code moved (its detail rows with it), the old row
// deleted; a failing statement leaves every carrier as it was.
class TModelTransportadora {
 public:
  TModelTransportadora() = delete;

  // Every column of this database that holds a carrier code.
  static std::vector<ColunaReferencia> ColunasReferencia();
  // The field check of a carrier code: the carrier of the company and a
  // status that lets it be used.
  static void CdTransportadoraOnValidate(platform::db::Field& field);
  // The code a new carrier receives: its CNPJ digits, else its CPF digits,
  // unless the company numbers carriers by generator (or neither is filled).
  static std::int64_t GerarCodigo(const TTransportadora& t);
  // The carrier's supplier, found by document or created; -1 when no carrier
  // has the code. With document-coded suppliers a carrier without its
  // document is refused; a code another supplier holds takes a generator code.
  static std::int64_t GerarFornecedor(std::int64_t acdtransportadora);
  // A new carrier (not written) made of a supplier: its name, legal name,
  // person type, documents, address, phones and e-mail, status 1, a code from
  // the generator, stamped as inserted at `ts`.
  static void FornecedorParaTransportadora(const TFornecedor& f, core::DateTime ts, TTransportadora& t);
  // The e-mail data of a carrier: the first further address (or `email`) as
  // the main one, the rest in `lista`; `bosempdf` when PDFs are not sent.
  static void ObterEmail(std::int64_t acdtransportadora, bool& bosempdf, std::string& email,
                         std::vector<std::string>& lista);

  // The maintenance functions: the count of carriers changed is reported.
  static void GerarCodigoCNPJCPF();
  static void GerarCodigoReduzido();
  // Copies the carriers of `acdempresa` the session's company lacks (same
  // person type and document), licence types and vehicles mapped by name and
  // plate; a plate the company lacks leaves no vehicle.
  static void ImportarOutroCNPJ(std::int64_t acdempresa);
  // Moves each carrier with a negative code to the positive one; into an
  // existing positive carrier only when it has the same person type and
  // document (otherwise the negative one is left as it is).
  static void ImportarCodigoNegativo();
};

}  // namespace orvane::masterdata
