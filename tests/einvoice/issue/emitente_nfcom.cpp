/*
 * Extends the issuer already in the session's database so that it can bill communication services,
 * saves such invoices, and starts the local authority that receives them. The rows build on those
 * of prepararEmitente, so that must run first, then prepararEmissorNFCom, then notaNFCom, whose
 * rows carry the series and slip setting inserted here. autoridadeNFCom is independent of the
 * rows: it only starts the server and writes the installation settings.
 */
#include "tests/einvoice/issue/emitente_nfcom.h"

#include "einvoice/settings/zazi/dfe.h"
#include "persistence/model/instalacao.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/os/settings.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"

namespace orvane::einvoicetest {

namespace {

void nfcomExec(const std::string& sql, const platform::db::Params& p = {}) {
  persistence::session().confire().execute(sql, p);
}

void nfcomInstalacao(std::string_view nome, const std::string& valor) {
  platform::os::SettingsStore(persistence::kInstallationScope).setValue(persistence::kInstallationKey, nome, valor);
}

}  // namespace

// The two updates at the end change the product and the NF-e settings row that prepararEmitente
// inserted. Run before it, they would match no row and raise no error, leaving the class and the
// schema message flag unset.
void prepararEmissorNFCom() {
  // The NFCom series, a bank account with a slip setting for the bill's bar code.
  nfcomExec("insert into serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nuserie, nusequencia) "
            "values (1, 3, '62', 'NFCOM', '1', 0)");
  nfcomExec("insert into conta (cdempresa, cdconta, cdstconta, cdtpconta, cdbanco, nmconta, nuagencia, nuconta, "
            "dtsaldo, vlsaldoinicial, vlsaldo) values (1, 9, 1, 1, 237, 'BRADESCO', '0372-1', '70431-6', current_date, "
            "0, 0)");
  // Slip setting 9 names account 9, inserted just above, and the receivable of notaNFCom names
  // this setting in turn, so the three codes must stay in step.
  nfcomExec("insert into setboleto (cdempresa, cdsetboleto, cdconta, nmsetboleto, boativado, nuboleta, nuremessa, "
            "tparquivocobranca, cdsetboletorespemissao, cdsetboletocaractitulo, cdtpcarteiraboleto, nucarteira, "
            "cdcedente, nuconvenio, dsespecie, boaceite, dsboleto) values (1, 9, 9, 'BRADESCO 09', 'S', 0, 0, '400', 1, "
            "1, 1, '09', '4827316', '4827316', 'DM', 'N', 'modelo')");
  // Cash payment terms, from which adjusted receivables are made again.
  nfcomExec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto, cdstcondpagto) values (1, 7, 'A VISTA', 1)");
  // Zero days makes a receivable due on its starting date, in line with the due date notaNFCom
  // writes.
  nfcomExec("insert into itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) values (1, 7, 7, 0)");
  // The communication service's classification of the product.
  nfcomExec("update produto set cdcclass = '0100101' where cdempresa = 1 and cdproduto = 1");
  // Schema failures show the validator's message.
  nfcomExec("update empresanfe set boexibirerroschema = 'S' where cdempresa = 1");
}

// Code and number are separate here, unlike in notaEmitente, so a test can choose the fiscal
// number freely while `cd` stays the unique key for the invoice and its item.
void notaNFCom(std::int32_t cd, std::int64_t nusaida, core::DateTime agora) {
  const core::Date hoje(agora);
  // The cnf is stored as 0 instead of being derived from the code. The billing month and both ends
  // of the usage period take the issue date, so the period covers a single day.
  nfcomExec("insert into saida (cdempresa, cdsaida, nusaida, cdserie, cdtpsaida, cdcliente, nudocfiscalicms, "
            "nustdocumento, tpentsai, dtemissao, hremissao, dtsaida, hrsaida, cdnfefinalidade, cdtpfrete, "
            "dsnaturezaoperacao, cdcfop, cdtpregimeicms, boconsumidorfinal, cdindpres, cdindintermed, verproc, cnf, "
            "vlproduto, vltotal, vlliquido, vlbaseicms, vlicms, vlpis, vlcofins, dtcompetfat, dtperusoini, dtperusofim) "
            "values (1, :c, :n, 3, 1, 1, '62', '98', 'S', :d, :h, :d, :h, 1, '9', 'SERVICO DE COMUNICACAO', 5307, 1, "
            "'N', '1', '0', 'Orvane 1.0', 0, 100, 100, 100, 100, 18, 1.65, 7.6, :d, :d, :d)",
            {{"c", cd}, {"n", nusaida}, {"d", hoje}, {"h", core::Time(agora)}});
  nfcomExec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, cddigitado, cdcfop, qtitem, vlunitario, "
            "vltotal, nusticms, alicms, vlbaseicms, vlicms, nustipi, nustpis, vlbasepis, alpis, vlpis, nustcofins, "
            "vlbasecofins, alcofins, vlcofins) values (1, :i, :c, 1, 'P1', 5307, 2, 50, 100, '00', 18, 100, 18, '99', "
            "'01', 100, 1.65, 1.65, '01', 100, 7.6, 7.6)",
            {{"i", cd}, {"c", cd}});
  // One receivable carries the full 100.00, so cd * 10 needs no index: code 42 gives receivable
  // 420, numbered "42/1". The issue, due and extended dates are all the same day.
  nfcomExec("insert into duplicata (cdempresa, cdduplicata, cdsaida, cdcliente, dtemissao, dtvencimento, "
            "dtprorrogacao, vlduplicata, cdtpag, cdstduplicata, nuduplicata, cdsetboleto) values (1, :d, :c, 1, :e, :e, "
            ":e, 100, 15, 1, :nu, 9)",
            {{"d", cd * 10}, {"c", cd}, {"e", hoje}, {"nu", std::to_string(cd) + "/1"}});
}

// The caller owns the returned server and must hold it for as long as invoices are sent. The
// settings keep its addresses after it is destroyed, so later calls would go to a server that is
// gone.
std::unique_ptr<testkit::NFComAuthority> autoridadeNFCom(const std::filesystem::path& pasta) {
  const auto& certs = testdfe::testCertificates();
  const nettest::Pki& pki = nettest::pki();
  testkit::NFComAuthorityFiles files;
  files.serverCert = pki.serverCert;
  files.serverKey = pki.serverKey;
  files.clientCa = certs.caPem;
  files.signerCa = certs.caPem;
  files.schemaFolder = ORVANE_NFCOM_SCHEMA_DIR;
  // The authority is created before the settings because it writes the services file itself.
  auto authority = std::make_unique<testkit::NFComAuthority>(files);
  nfcomInstalacao(einvoice::kSettingNFComArquivoServicos, authority->writeServicesFile(pasta).string());
  // This is the same trust setting, with the same CA, that usarAutoridade writes, while the
  // services file has a setting of its own. An NF-e authority can therefore be in use at the same
  // time.
  nfcomInstalacao(einvoice::kSettingNFeCertificadosConfiaveis, pki.caCert.string());
  return authority;
}

}  // namespace orvane::einvoicetest
