// The login load of master data: the company with its details and lists, and the
// session's code lists, on a fixture database.
#include <gtest/gtest.h>

#include "session/classe/sessao.h"
#include "session/company/orm/empresa.h"
#include "persistence/orm/registro.h"
#include "platform/db/script.h"
#include "tests/support/testkit.h"

namespace {

namespace db = orvane::platform::db;
namespace testkit = orvane::testkit;
using namespace orvane::masterdata;
using orvane::app::TSessao;

// A table of another library that the company holds with the company's rows.
class TDetalheFix : public orvane::persistence::TRegistroOrvane {
  ORVANE_RECORD(TDetalheFix)
 public:
  std::int32_t cddetalhefix = 0;
  std::string nmdetalhefix;
};
using TdetalhefixList = orvane::persistence::TRecordList<TDetalheFix>;

// The static is built on the first call and shared afterwards. Just the two columns of this table
// are listed; the base record's meta is passed as parent. The last argument is the factory that
// makes an empty record.
const orvane::persistence::RecordMeta& TDetalheFix::Meta() {
  using namespace orvane::persistence;
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TDetalheFix::cddetalhefix, "cddetalhefix", Pk));
    c.push_back(col(&TDetalheFix::nmdetalhefix, "nmdetalhefix"));
    return RecordMeta("detalhefix", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TDetalheFix>(); });
  }();
  return meta;
}

TEST(SessaoMasterdata, LoginFillsTheCompanyWithItsDetailsAndEveryCodeList) {
  // Registered before the session exists and its company is loaded. The lookups further down must
  // use this same name and list type.
  registrarListaEmpresa<TdetalhefixList>("detalhefix");
  db::Connection conn;
  conn.open(testkit::settingsFor(testkit::freshCopy("sessao-md")));
  // Both companies get rows in the same tables, the fixture one even with the same code 1, so a
  // load that forgot the company filter would show wrong counts or names. The unit is given to
  // company 2 alone.
  db::runScript(conn, R"(
    CREATE TABLE detalhefix (cdempresa BIGINT NOT NULL, cddetalhefix INTEGER NOT NULL, nmdetalhefix VARCHAR(20),
      cdusuarioi INTEGER, cdusuarioa INTEGER, cdcomputadori INTEGER, cdcomputadora INTEGER,
      tsinclusao TIMESTAMP, tsalteracao TIMESTAMP, PRIMARY KEY (cdempresa, cddetalhefix));
    EXECUTE PROCEDURE catalogar_tabela(9990, 'detalhefix', 'Fixture');
    INSERT INTO detalhefix (cdempresa, cddetalhefix, nmdetalhefix) VALUES (1, 1, 'UM');
    INSERT INTO detalhefix (cdempresa, cddetalhefix, nmdetalhefix) VALUES (2, 1, 'DOIS');
    UPDATE empresa SET cduf = 35, cdmunicipio = 3550308, dsmaskplconta = '9.99', nucnpj = '12.345.678/0001-95'
      WHERE cdempresa = 1;
    INSERT INTO empresa (cdempresa, nmempresa, nucnpj) VALUES (2, 'FILIAL', '12.345.678/0002-76');
    INSERT INTO empresaemail (cdempresa, smtphost) VALUES (1, 'smtp.matriz');
    INSERT INTO empresaemail (cdempresa, smtphost) VALUES (2, 'smtp.filial');
    INSERT INTO empresacteautxml (cdempresa, cdempresacteautxml, nucnpj) VALUES (1, 1, '11.111.111/0001-11');
    INSERT INTO empresanfeautxml (cdempresa, cdempresanfeautxml, nucnpj) VALUES (1, 1, '11.111.111/0001-11');
    INSERT INTO empresanfeautxml (cdempresa, cdempresanfeautxml, nucnpj) VALUES (1, 2, '22.222.222/0001-22');
    INSERT INTO empresanfeautxml (cdempresa, cdempresanfeautxml, nucnpj) VALUES (2, 3, '33.333.333/0001-33');
    INSERT INTO empresaclascontribuinte (cdempresa, cdclassificacaocontribuinte) VALUES (1, '01');
    INSERT INTO empresaf100 (cdempresa, nustpis, alpis) VALUES (1, '50', 1.65);
    INSERT INTO unidade (cdempresa, cdunidade, nmunidade) VALUES (2, 1, 'SO DA FILIAL');
    INSERT INTO feriado (cdferiado, cdtpferiado, dtferiado) VALUES (1, 1, '2025-01-01');
  )");
  // Handed to the session without being opened: this login load has to work on the main
  // connection.
  db::WebConnection web;
  testkit::ScriptedInteraction person;
  TSessao s(conn, web, "orvane", person);
  // Read after the script, which has catalogued the fixture table by then.
  s.Tabela.Ler("", false);
  ASSERT_TRUE(s.empresa.CarregarEmpresa(1));
  ASSERT_TRUE(s.usuario.Select(std::int64_t{1}));

  // A list of another subsystem named as one of the session's lists loads at its place.
  int bancosAntes = -1, cfopsAntes = -1;
  // The callback notes how far the load has come when its turn arrives: banks are already there,
  // CFOPs are not. That pins its place between the two.
  s.addCodeList({"sticms", [&] {
                   bancosAntes = s.banco.Count();
                   cfopsAntes = s.cfop.Count();
                 }});
  s.LerDados();
  // The counter starts at -1, so this also fails when the callback never ran.
  EXPECT_GT(bancosAntes, 0);
  EXPECT_EQ(cfopsAntes, 0);

  const TEmpresa& e = s.empresa;
  EXPECT_EQ(e.cdempresa, 1);
  EXPECT_EQ(e.uf.sguf, "SP");
  EXPECT_EQ(e.municipio.nmmunicipio, "SAO PAULO");
  EXPECT_EQ(e.maskplconta.Lista().size(), 2u);
  EXPECT_EQ(e.empresaemail.smtphost, "smtp.matriz");
  EXPECT_EQ(e.ciot.cdempresa, 0);  // no row
  EXPECT_EQ(e.empresaf100.nustpis, "50");
  EXPECT_EQ(e.empresaf100duplicata.cdempresa, 0);
  EXPECT_EQ(e.empresacteautxml.Count(), 1);
  EXPECT_EQ(e.empresanfeautxml.Count(), 2);  // not the branch's
  EXPECT_EQ(e.empresamdfeautxml.Count(), 0);
  EXPECT_EQ(e.empresaclascontribuinte.Count(), 1);
  EXPECT_EQ(e.unidade.Count(), 30);
  // The name exists in the table, but under company 2; 0 is the answer for a name the list does
  // not hold.
  EXPECT_EQ(e.unidade.CodigodoNome("SO DA FILIAL"), 0);
  auto* fix = s.empresa.lista<TdetalhefixList>("detalhefix");
  // `lista` returns a pointer, so it is checked before the rows are read through it.
  ASSERT_NE(fix, nullptr);
  ASSERT_EQ(fix->Count(), 1);
  EXPECT_EQ((*fix)[0].nmdetalhefix, "UM");

  // The counts from here on follow the reference data of the database copy; adding a code there
  // means updating the number here.
  EXPECT_EQ(s.uf.Count(), 28);
  EXPECT_EQ(s.uf[static_cast<std::size_t>(s.uf.indice(35))].uforigemdestino.Count(), 26);
  EXPECT_EQ(s.Municipio.Count(), 5571);
  EXPECT_EQ(s.pais.Nome(1058), "BRASIL");
  EXPECT_GT(s.cfop.Count(), 300);
  EXPECT_EQ(s.stipi.Count(), 14);
  EXPECT_EQ(s.stpis.Count(), 33);
  EXPECT_EQ(s.stcofins.Count(), 33);
  EXPECT_EQ(s.modbcicms.Count(), 4);
  EXPECT_EQ(s.modbcsticms.Count(), 7);
  EXPECT_EQ(s.origem.Count(), 9);
  EXPECT_TRUE(s.banco.Existe(1));
  // `indice` gives a position, so 0 is a valid hit and the test is for not negative.
  EXPECT_GE(s.tpag.indice(17), 0);
  EXPECT_EQ(s.tpregime.Count(), 4);
  EXPECT_EQ(s.feriado.Count(), 1);
  EXPECT_TRUE(s.cfopstipi.empty());
  EXPECT_TRUE(s.tband.empty());
  // An exact count: another list that opens a progress window during the load changes it, and also
  // the total of 4 at the end.
  EXPECT_EQ(person.progressWindows(), 3);  // the IPI, PIS and COFINS lists
  EXPECT_EQ(e.get_aliquota_destino(29, s.uf), 7);
  EXPECT_EQ(e.get_aliquota_destino(35, s.uf), 18);

  // Another company, read explicitly, shows its own rows.
  TEmpresa filial;
  // This record stands apart from the session's company, yet loads its own details and registered
  // lists in the same call.
  ASSERT_TRUE(filial.CarregarEmpresa(2));
  EXPECT_EQ(filial.empresaemail.smtphost, "smtp.filial");
  EXPECT_EQ(filial.empresanfeautxml.Count(), 1);
  ASSERT_EQ(filial.unidade.Count(), 1);
  EXPECT_EQ(filial.unidade[0].nmunidade, "SO DA FILIAL");
  EXPECT_EQ((*filial.lista<TdetalhefixList>("detalhefix"))[0].nmdetalhefix, "DOIS");
  // A code that does not exist leaves an empty record.
  EXPECT_FALSE(filial.CarregarEmpresa(99));
  EXPECT_EQ(filial.cdempresa, 0);
  EXPECT_EQ(filial.nucnpjSemCaracter(), "");
  EXPECT_EQ(filial.unidade.Count(), 0);
  EXPECT_EQ(filial.nmempresa, "");

  // The companies offered at login.
  EXPECT_EQ(TempresaList::SQLLer("cdempresa=1"), "SELECT EMPRESA.* FROM EMPRESA WHERE CDEMPRESA=1 ORDER BY EMPRESA.CDEMPRESA");
  EXPECT_EQ(TempresaList::SQLLer("left join usuario u on u.cdempresa=empresa.cdempresa"),
            "SELECT EMPRESA.* FROM EMPRESA LEFT JOIN USUARIO U ON U.CDEMPRESA=EMPRESA.CDEMPRESA ORDER BY "
            "EMPRESA.CDEMPRESA");
  TempresaList todas;
  ASSERT_TRUE(todas.Ler(""));
  ASSERT_EQ(todas.Count(), 2);
  // Index 1 is the branch because the list is ordered by company code.
  EXPECT_EQ(todas[1].nmempresa, "FILIAL");
  EXPECT_EQ(person.progressWindows(), 4);
}

}  // namespace
