/*
 * Writes the issuer's rows and the saved invoices into the database of the current persistence
 * session, and points the installation at a local tax authority. A session must already be open,
 * and prepararEmitente must run before the invoice builders, whose rows carry the series,
 * customer, product and invoice type codes it inserts. On the authority side, arquivosAutoridade
 * gives the files to start it with, servicosAutoridade has the running authority write its address
 * file, and usarAutoridade stores that file's path in the settings.
 */
#include "tests/einvoice/issue/emitente.h"

#include <string>

#include "core/currency.h"
#include "einvoice/settings/zazi/dfe.h"
#include "session/company/orm/empresa_detalhe.h"
#include "persistence/model/instalacao.h"
#include "persistence/sessioncontext.h"
#include "platform/os/settings.h"
#include "tests/dfe/nfe_fixture.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"

namespace orvane::einvoicetest {

namespace {

// Parameters are bound by name, so one entry fills each place its name appears in the statement:
// the invoice inserts use :c for both code and number.
void executar(const std::string& sql, const platform::db::Params& p = {}) {
  persistence::session().confire().execute(sql, p);
}

void definirInstalacao(std::string_view nome, const std::string& valor) {
  platform::os::SettingsStore(persistence::kInstallationScope).setValue(persistence::kInstallationKey, nome, valor);
}

}  // namespace

// Meant for one call per database: company 1 is updated and so must exist beforehand, while the
// other rows are plain inserts with fixed codes that a second call would insert again.
void prepararEmitente(const std::filesystem::path& pasta) {
  executar("update empresa set rzsocial = 'EMPRESA TESTE LTDA', nmempresa = 'EMPRESA TESTE', "
       "nucnpj = '12.345.678/0001-95', dsendereco = 'RUA DAS FLORES', dsnumero = '100', nmbairro = 'CENTRO', "
       "nucep = '01001-000', cduf = 35, cdmunicipio = 3550308, nufone1 = '(11) 3333-4444', "
       "nuinscest = '110.042.490.114', cdtpregimetributario = '3', nucnae = '4751-2/01' where cdempresa = 1");
  // This certificate comes from the same set whose CA arquivosAutoridade hands to the authority
  // for clients and signatures. Taking it from elsewhere would leave the issuer unknown to that
  // authority. The password goes in through the field's own set, not as SQL text.
  const auto& certs = testdfe::testCertificates();
  masterdata::TEmpresaCertificado c;
  c.cdempresa = 1;
  c.dscaminho = certs.issuerP12.string();
  c.dssenha.set(certs.password);
  c.Insert();
  executar("insert into empresawebservice (cdempresa, cduf, cdambiente, timeout, nutentativa, nuintervalo) "
       "values (1, 35, 1, 4000, 3, 1000)");
  // The folder is bound as a parameter, so a quote or backslash in the temporary path cannot break
  // the statement.
  executar("insert into empresanfe (cdempresa, cdformaemissaonfe, dspathsalvar, dstoken, dsidtoken, dscontingencia) "
       "values (1, 1, :p, '1', '0123456789ABCDEF0123456789ABCDEF0123', 'Sem comunicacao com a SEFAZ')",
       {{"p", (pasta / "xml").string()}});
  executar("insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa, nucnpj, dsendereco, dsnumero, "
       "nmbairro, cdmunicipio, cduf, cdpais, nucep, nuinscest, cdindiedest) values (1, 1, 'CLIENTE TESTE', "
       "'CLIENTE TESTE SA', 'J', '11.222.333/0001-81', 'AVENIDA BRASIL', '2000', 'JARDIM', 3550308, 35, 1058, "
       "'01310-100', '987654321000', 1)");
  executar("insert into produto (cdempresa, cdproduto, nmproduto, boativar, nuclfiscal, cdunidade, cdorigem) "
       "values (1, 1, 'PRODUTO DE TESTE', 'S', '84713012', 1, '0')");
  executar("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, boduplicata, bovlduplicatadiferentevltotal, "
       "bovisualizarimpressao) values (1, 1, 'VENDA', 'S', 'N', 'S')");
  executar("insert into empresadanfe (cdempresa, dspathdanfe, dspathdanfenfce) values (1, :m, :c)",
       {{"m", std::string(ORVANE_PRINTFORMS_TEMPLATES) + "/Danfe.fr3"},
        {"c", std::string(ORVANE_PRINTFORMS_TEMPLATES) + "/DANFeNFCe.fr3"}});
  // The series codes and models must agree with the invoice builders: nfceEmitente writes series 2
  // with model 65, notaEmitente series 1 with model 55.
  executar("insert into serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nuserie, nusequencia, nutentativaoffline) "
       "values (1, 2, '65', 'NFCE', '2', 0, 2)");
  executar("insert into serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nuserie, nusequencia) "
       "values (1, 1, '55', 'NFE', '1', 0)");
  // The pair 5102 and '99' is the CFOP and IPI code that both builders below put on their items;
  // changing it there calls for a matching row here.
  executar("insert into cfopstipi (cdcfop, nustipi, cdenquadramento) values (5102, '99', '999')");
}

// Inserts the invoice, its item and its receivable, all keyed from `cd`, which must therefore be
// unused among invoices and items alike. With cd = 101 the invoice, its number and the item are
// 101, and the receivable is 1010.
void nfceEmitente(std::int32_t cd, core::DateTime emissao) {
  const core::Date dia(emissao);
  // The cnf is derived from the code: 101 gives 20000101. notaEmitente starts from 10000000
  // instead, so the two models get different values for nearby codes. Issue and exit share one
  // date and time.
  executar("insert into saida (cdempresa, cdsaida, nusaida, cdserie, cdtpsaida, nudocfiscalicms, nustdocumento, tpentsai, "
       "dtemissao, hremissao, dtsaida, hrsaida, cdnfefinalidade, cdtpfrete, dsnaturezaoperacao, cdcfop, cdtpregimeicms, "
       "boconsumidorfinal, cdindpres, cdindintermed, verproc, cnf, cdtpag, vlproduto, vltotal, vlliquido, vlbaseicms, "
       "vlicms, vlpis, vlcofins) values (1, :c, :c, 2, 1, '65', '98', 'S', :d, :h, :d, :h, 1, '9', 'VENDA', 5102, 1, "
       "'S', '1', '0', 'Orvane 1.0', :n, 1, 100, 100, 100, 100, 18, 1.65, 7.6)",
       {{"c", cd}, {"d", dia}, {"h", core::Time(emissao)}, {"n", 20000000 + cd}});
  // The item's amounts repeat the invoice's totals and have to change with them: 2 x 50 = 100,
  // ICMS 18% = 18, PIS 1.65% = 1.65 and COFINS 7.6% = 7.60.
  executar("insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, cddigitado, cdcfop, qtitem, vlunitario, "
       "vltotal, nusticms, alicms, vlbaseicms, vlicms, nustipi, nustpis, vlbasepis, alpis, vlpis, nustcofins, "
       "vlbasecofins, alcofins, vlcofins) values (1, :i, :c, 1, 'P1', 5102, 2, 50, 100, '00', 18, 100, 18, '99', "
       "'01', 100, 1.65, 1.65, '01', 100, 7.6, 7.6)",
       {{"i", cd}, {"c", cd}});
  executar("insert into duplicata (cdempresa, cdduplicata, cdsaida, dtemissao, dtvencimento, vlduplicata, cdtpag) "
       "values (1, :d, :c, :e, :e, 100, 1)",
       {{"d", cd * 10}, {"c", cd}, {"e", dia}});
}

// Two separate key sets meet here: the server's identity comes from the network tests' PKI, while
// the clients and signatures it accepts come from the CA of the issuer's test certificate. The
// event signer reuses the issuer's own PKCS#12 file.
testkit::AuthorityFiles arquivosAutoridade() {
  const auto& certs = testdfe::testCertificates();
  const nettest::Pki& pki = nettest::pki();
  testkit::AuthorityFiles files;
  files.serverCert = pki.serverCert;
  files.serverKey = pki.serverKey;
  files.clientCa = certs.caPem;
  files.signerCa = certs.caPem;
  files.schemaFolder = testdfe::schemaFolder();
  files.eventSignerP12 = certs.issuerP12;
  files.eventSignerPassword = certs.password;
  return files;
}

std::filesystem::path servicosAutoridade(const testkit::TaxAuthority& a, const std::filesystem::path& pasta) {
  // The NFC-e addresses signing needs, beside the authority's services.
  return a.writeServicesFile(pasta, "SP", false,
                             "URL-QRCode_2.00=https://127.0.0.1/nfce/qrcode\n"
                             "URL-ConsultaNFCe_2.00=https://127.0.0.1/nfce/consulta\n");
}

// Both settings are needed: the first gives the addresses, the second the CA from the same PKI as
// the server certificate in arquivosAutoridade, without which the client has no root to verify the
// local server against.
void usarAutoridade(const std::filesystem::path& servicos) {
  definirInstalacao(einvoice::kSettingNFeArquivoServicos, servicos.string());
  definirInstalacao(einvoice::kSettingNFeCertificadosConfiaveis, nettest::pki().caCert.string());
}

void notaEmitente(std::int32_t cd, core::DateTime agora, int duplicatas) {
  const core::Date hoje(agora);
  executar("insert into saida (cdempresa, cdsaida, nusaida, cdserie, cdtpsaida, cdcliente, nudocfiscalicms, "
       "nustdocumento, tpentsai, dtemissao, hremissao, dtsaida, hrsaida, cdnfefinalidade, cdtpfrete, "
       "dsnaturezaoperacao, cdcfop, cdtpregimeicms, boconsumidorfinal, cdindpres, cdindintermed, verproc, cnf, "
       "vlproduto, vltotal, vlliquido, vlbaseicms, vlicms, vlpis, vlcofins) values (1, :c, :c, 1, 1, 1, '55', "
       "'98', 'S', :d, :h, :d, :h, 1, '9', 'VENDA DE MERCADORIA', 5102, 1, 'N', '1', '0', 'Orvane 1.0', :n, "
       "100, 100, 100, 100, 18, 1.65, 7.6)",
       {{"c", cd}, {"d", hoje}, {"h", core::Time(agora)}, {"n", 10000000 + cd}});
  // Unlike the NFC-e item, this one also fills nucstibscbs and nucclasstrib.
  executar("insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, cddigitado, cdcfop, qtitem, vlunitario, "
       "vltotal, nusticms, alicms, vlbaseicms, vlicms, nustipi, nustpis, vlbasepis, alpis, vlpis, nustcofins, "
       "vlbasecofins, alcofins, vlcofins, nucstibscbs, nucclasstrib) values (1, :i, :c, 1, 'P1', 5102, 2, 50, 100, "
       "'00', 18, 100, 18, '99', '01', 100, 1.65, 1.65, '01', 100, 7.6, 7.6, '000', '000001')",
       {{"i", cd}, {"c", cd}});
  for (int k = 0; k < duplicatas; ++k) {
    // The last part takes what is left, so the sum is exactly 100.00 with no rounding loss: 3
    // receivables give 33.33, 33.33 and 33.34, and 2 give 33.33 and 66.67. A single one takes the
    // whole amount.
    const core::Currency parte = duplicatas == 1 ? core::Currency::fromUnits(100)
                                 : k + 1 < duplicatas
                                     ? core::Currency::parse("33.33")
                                     : core::Currency::fromUnits(100) - core::Currency::parse("33.33") * (duplicatas - 1);
    // Receivable codes are cd * 10 + k, so invoice 101 owns 1010 to 1019 and an eleventh would
    // take the first code of invoice 102. With k counted from 0, three of them fall due 0, 30 and
    // 60 days after issue.
    executar("insert into duplicata (cdempresa, cdduplicata, cdsaida, cdcliente, dtemissao, dtvencimento, vlduplicata, "
         "cdtpag) values (1, :d, :c, 1, :e, :v, :val, 15)",
         {{"d", cd * 10 + k}, {"c", cd}, {"e", hoje}, {"v", core::Date(hoje.dateTime().addDays(30 * k))},
          {"val", parte}});
  }
}

}  // namespace orvane::einvoicetest
