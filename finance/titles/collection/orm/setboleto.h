#pragma once
#include <cstdint>
#include <string>

#include "finance/titles/payables/orm/lista.h"
#include "persistence/orm/registro.h"

namespace orvane::finance {

// How one bank account of the company issues bank slips: the layout and
// portfolio the bank expects, the slip's instructions and texts, the folder of
// remittance files, the print templates and two counters (the last slip
// number handed out and the last remittance number). The web-service secrets
// are stored protected: the record gives them in plain only through its
// accessors.
class TSetBoleto : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TSetBoleto)
 public:
  std::int32_t cdsetboleto = 0;
  std::int32_t cdconta = 0;
  std::int32_t cdsetboletorespemissao = 0;
  std::int32_t cdsetboletocaractitulo = 0;
  std::int32_t cdtpcarteiraboleto = 0;
  std::int32_t cdtipochavepix = 0;
  std::int32_t cdtipoambientewsboleto = 0;
  std::int32_t cdsslhttplibboleto = 0;
  std::string nmsetboleto;
  std::int32_t nuboleta = 0;
  std::string nucarteira;
  std::string nuconvenio;
  std::int32_t nuremessa = 0;
  std::string tparquivocobranca;
  std::string dsinstrucaoboleta;
  std::string dsinstrucao1;
  std::string dsinstrucao2;
  std::string dsespecie;
  std::string boaceite;
  std::string cdcedente;
  std::string dsmodalidade;
  std::string dslocalpagamento;
  std::string dspathremessa;
  std::string bodespesaretornoliquidado;
  std::int32_t nudiasprotesto = 0;
  std::string boativado;
  std::string dsboletocarne;
  std::string dsboleto;
  std::string dsboletofatura;
  std::string dsboletofr;
  std::string nucarteiraremessa;
  std::string dsclienteid;
  std::string dsclientsecret;  // protected
  std::string dskeyuser;       // protected
  std::string dsscope;
  std::string boindicadorpix;
  std::string boindicadoremail;
  std::string boindicadorsms;
  std::string dspixchave;
  std::string dsarquivocrt;
  std::string dsarquivokey;
  std::string dscertificado;
  std::string dschaveprivada;  // protected
  std::string dsversaodf;
  std::int32_t timeout = 0;

  // Loads the setting of the session company; false when there is none.
  bool Ler(std::int32_t acdsetboleto);

  // The next slip number: one UPDATE adds one to the stored counter and the
  // new value is read back in the same transaction, under the row's lock, so
  // two workstations never get the same number. The record is reloaded; the
  // number is consumed even when no slip is printed.
  std::int32_t nuboleta_inc();
  // The same on the remittance counter (the automatic-debit and CNAB
  // remittances spend their number with the stored file instead:
  // NuremessaGravado and TModelCobrancaArquivo::Adicionar).
  std::int32_t remessa_inc();
  // Writes the in-memory `nuremessa` to the row, only while the stored
  // counter is still the one this record read; otherwise raises (another
  // workstation took a number meanwhile) and writes nothing.
  void AtualizarNuremessa();

  // The secrets in plain, for the bank web services only.
  std::string ClientSecret() const;
  std::string KeyUser() const;
  std::string ChavePrivada() const;

  // "400" selects CNAB 400; any other text CNAB 240.
  bool cnab400() const;

  // The setting's remittance counter as stored now (0 when none).
  static std::int32_t NuremessaGravado(std::int64_t acdempresa, std::int32_t acdsetboleto);

  // The increment of a counter ("nuboleta" or "nuremessa") of a setting on a
  // connection, in a transaction of its own; the new value.
  static std::int32_t Incrementar(platform::db::Connection& con, std::int64_t acdempresa, std::int32_t acdsetboleto,
                                  const std::string& coluna);
  // The same in the caller's transaction (the row stays locked until it ends).
  // `passos` numbers taken at once: the last of them is returned.
  static std::int32_t Incrementar(platform::db::Transaction& tr, std::int64_t acdempresa, std::int32_t acdsetboleto,
                                  const std::string& coluna, std::int32_t passos = 1);

 private:
  std::int32_t nuremessaLido_ = 0;
};

// The settings of a query, of the session company.
class TsetboletoList : public TListaFinanceira<TSetBoleto, &TSetBoleto::cdsetboleto> {
 public:
  // Replaces the list with the rows whose field (a checked column name) holds the code.
  bool Ler(const std::string& afield, std::int64_t acodigo);
  // A WHERE condition (with the session company's filter) and an order, or
  // with `boselect` the whole statement.
  bool Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect) {
    return TListaFinanceira::Ler(sqlwhere, sqlorderby, boselect);
  }
  // One record per row of an open dataset, from its first row.
  bool Ler(platform::db::Dataset& ds) { return TListaFinanceira::Ler(ds); }
};

}  // namespace orvane::finance
