/*
 * Fills a test database with the rows an MDF-e emission reads and builds the local authority that
 * answers it. The issuer setup has to run first, because a saved manifest refers to its rows by
 * fixed codes: series 7, type 1, vehicle 1, driver 77, client 501, insurer 900 and CT-e 10. The
 * rows go through the current persistence session, so one must be open and hold company 1. The
 * authority touches no table; what ties it to the issuer is the shared certificate set and the
 * schema folder.
 */
#include "tests/transport/mdfe/emissao_fixture.h"

#include "session/company/orm/empresa_detalhe.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/dfe/checks.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"

namespace orvane::transporttest {

namespace {

void mdfeExec(const std::string& sql, const platform::db::Params& p = {}) {
  persistence::session().confire().execute(sql, p);
}

}  // namespace

void prepararEmissorMdfe(const std::filesystem::path& pasta, bool comEmpresa) {
  if (comEmpresa) {
    // An update, so company 1 has to exist already; with no such row the statement would change
    // nothing and raise no error.
    mdfeExec("update empresa set rzsocial='TRANSPORTES TESTE LTDA', nmempresa='TESTE', nucnpj='12.345.678/0001-95', "
             "nuinscest='110.042.490.114', dsendereco='RUA DAS FLORES', dsnumero='100', nmbairro='CENTRO', "
             "nucep='01001-000', nufone1='(11) 3333-4444' where cdempresa=1");
    // The authority built below takes its client and signer CA from this same certificate set, so
    // the issuer's certificate must not be swapped alone.
    const auto& certs = testdfe::testCertificates();
    masterdata::TEmpresaCertificado c;
    c.cdempresa = 1;
    c.dscaminho = certs.issuerP12.string();
    c.dssenha.set(certs.password);
    c.Insert();
    mdfeExec("insert into empresawebservice (cdempresa, cduf, cdambiente, timeout, nutentativa, nuintervalo) "
             "values (1, 35, 1, 3000, 1, 1000)");
  }
  // From here on the rows go in whatever comEmpresa says, so a caller that brings its own company
  // still has its RNTRC, state and municipality set.
  mdfeExec("update empresa set nurntrc='12345678', cduf=35, cdmunicipio=3550308 where cdempresa=1");
  mdfeExec("insert into serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nuserie, nusequencia, boativar) "
           "values (1, 7, '58', 'MDFE', '1', 100, 'S')");
  mdfeExec("insert into tpmdfe (cdempresa, cdtpmdfe, cdserie, nmtpmdfe) values (1, 1, 7, 'PADRAO')");
  mdfeExec("insert into empresamdfe (cdempresa, dspathschemas, dspathsalvar) values (1, :s, :p)",
           {{"s", std::string(ORVANE_MDFE_SCHEMA_DIR)}, {"p", (pasta / "xml").string()}});
  mdfeExec("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, rzsocial, tppessoa, nucpf, "
           "cduf) values (1, 77, 'JOAO MOTORISTA', 'JOAO MOTORISTA', 'F', '111.444.777-35', 35)");
  mdfeExec("insert into veiculo (cdempresa, cdveiculo, nuplaca, nurntrc, cdctetprodado, cdctetpcarroceria, cduf, "
           "cdtransportadora, pstara, pscapacidade) values (1, 1, 'ABC1D23', '87654321', '03', '02', 35, 77, 8000, "
           "25000)");
  mdfeExec("insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa, nucnpj) values (1, 501, "
           "'CONTRATANTE', 'INDUSTRIA CONTRATANTE SA', 'J', '11.222.333/0001-81')");
  mdfeExec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, tppessoa, nucnpj) values (1, 900, "
           "'SEGURADORA', 'SEGURADORA TESTE SA', 'J', '11.444.777/0001-61')");
  // The key is built from the same facts as the row: state 35, March 2026, the issuer's CNPJ
  // without punctuation, model 57, series 1 and number 501, which is also nucte.
  mdfeExec("insert into cte (cdempresa, cdcte, nucte, nustdocumento, nuchavenfe) values (1, 10, 501, '00', :k)",
           {{"k", platform::dfe::montarChaveAcesso(35, 26, 3, "12345678000195", 57, 1, 501, 1, 10000501)}});
}

// The code cd also serves as key of the CT-e, endorsement and component rows, so manifests with
// different codes do not collide on them.
void salvarMdfeEmissao(std::int32_t cd, std::int32_t numero, core::Date emissao) {
  // The totals are written by hand, not counted: qtcte 1 and qtnfe 0 must match the single CT-e
  // row below, and vcontrato 100 the one payment component of 100.
  mdfeExec("insert into mdfe (cdempresa, cdmdfe, cdserie, cdtpmdfe, numdfe, cdstmdfe, cduf, cdmdfetpemitente, "
           "cdmdfemodalidade, cdmdfeformaemissao, cdufinicio, cduffim, cdunidade, cdveiculo, cdmdferespseg, cdcliente, "
           "cdmdfetpindpag, cdbanco, nuagencia, vcontrato, cdfornecedor, napol, qtcte, qtnfe, vlcarga, qtcarga, "
           "dtemissao, hremissao, nuseqevento) values (1, :c, 7, 1, :n, 1, 35, 1, 1, 1, 35, 33, 2, 1, 1, 501, 1, 1, "
           "'1234', 100, 900, 'AP-1', 1, 0, 1500, 1200, :d, '09:00:00', 0)",
           {{"c", cd}, {"n", numero}, {"d", emissao}});
  mdfeExec("insert into mdfecarregamento (cdempresa, cdmdfe, cdmunicipio) values (1, :c, 3550308)", {{"c", cd}});
  mdfeExec("insert into mdfedescarregamento (cdempresa, cdmdfe, cdmunicipio, qtcte, qtnfe) values (1, :c, 3304557, 1, 0)",
           {{"c", cd}});
  // The municipality repeats that of the unloading row, which is how the CT-e is placed under it.
  mdfeExec("insert into mdfecte (cdempresa, cdmdfecte, cdmdfe, cdmunicipio, cdcte, nucte, numdfe) values (1, :c, :c, "
           "3304557, 10, 501, :n)",
           {{"c", cd}, {"n", numero}});
  mdfeExec("insert into mdfetransportadora (cdempresa, cdmdfe, cdtransportadora) values (1, :c, 77)", {{"c", cd}});
  mdfeExec("insert into mdfeaverbacao (cdempresa, cdmdfeaverbacao, cdmdfe, naver) values (1, :c, :c, 'AV-0001')",
           {{"c", cd}});
  mdfeExec("insert into mdfecomp (cdempresa, cdmdfecomp, cdmdfeinfpag, cdmdfetpcomp, cdmdfe, vcomp) values (1, :c, 1, "
           "4, :c, 100)",
           {{"c", cd}});
}

std::unique_ptr<testkit::MDFeAuthority> autoridadeMdfe() {
  const auto& certs = testdfe::testCertificates();
  const nettest::Pki& pki = nettest::pki();
  testkit::AuthorityFiles files;
  // The server's own identity comes from the network test PKI, while client certificates and
  // signatures are judged by the document CA.
  files.serverCert = pki.serverCert;
  files.serverKey = pki.serverKey;
  files.clientCa = certs.caPem;
  files.signerCa = certs.caPem;
  files.schemaFolder = ORVANE_MDFE_SCHEMA_DIR;
  return std::make_unique<testkit::MDFeAuthority>(files);
}

}  // namespace orvane::transporttest
