// The CT-e INI writer: the sections of each group in the layout's order.
#include "dfe/cte/interchange/iniwriter.h"

#include <cctype>

#include "core/text.h"
#include "dfe/common/inifile.h"
#include "dfe/cte/interchange/ini_impl.h"
#include "platform/dfe/checks.h"

namespace orvane::dfe::cte {

namespace it = interchange;
using namespace interchange::ini;
using orvane::dfe::interchange::Table;

namespace {

std::string keyOf(const std::string& id) {
  for (std::size_t i = 0; i + 1 < id.size(); ++i)
    if (std::isdigit(static_cast<unsigned char>(id[i])) && std::isdigit(static_cast<unsigned char>(id[i + 1])))
      return id.substr(i);
  return {};
}

// A DF-e access key: check digit and state, a month 01 to 12, the issuer's CNPJ or CPF.
bool validKey(const std::string& key) {
  if (!platform::dfe::validarChaveAcesso(key)) return false;
  int month = (key[4] - '0') * 10 + (key[5] - '0');
  if (month < 1 || month > 12) return false;
  std::string doc = key.substr(6, 14);
  return platform::dfe::validarCNPJ(doc) || (doc.compare(0, 3, "000") == 0 && platform::dfe::validarCPF(doc.substr(3)));
}

std::string versaoText(double v) {
  if (v == 3) return "3.00";
  if (v == 4) return "4.00";
  return "2.00";
}

class Writer {
 public:
  explicit Writer(const TCTe& c) : c_(c) {}
  std::string run();

 private:
  template <class T>
  void all(const std::string& section, const Table<T>& table, const T& obj) {
    writeAll(ini_, section, table, obj);
  }
  // Every item of a list in its numbered section.
  template <class T, class L>
  void list(const std::string& prefix, int width, const Table<T>& table, const L& items) {
    int i = 0;
    for (const auto& item : items) all(prefix + checked(prefix, ++i, width), table, item);
  }
  void ide();
  void compl_();
  void parties();
  void taxes();
  void norm();
  void units(const std::string& kind, const std::string& d, const TinfUnidTranspCollection& transp,
             const TinfUnidCargaCollection& carga);
  void rodo(const TRodo& r);
  void closing();

  const TCTe& c_;
  TIniFile ini_;
};

std::string Writer::run() {
  if (!validKey(keyOf(c_.infCTe.Id))) throw EZAZiCTeException("CTe Inconsistente para gerar INI. Chave Inválida.");
  ini_.WriteString("infCTe", "versao", versaoText(c_.infCTe.versao));
  ide();
  if (c_.ide.modelo == 57) {
    all("toma4", it::toma4Fields(), c_.ide.toma4);
    compl_();
    parties();
    all("vPrest", it::vPrestFields(), c_.vPrest);
    taxes();
    if (c_.ide.tpCTe == TpcteTipoCTe::tcNormal || c_.ide.tpCTe == TpcteTipoCTe::tcSubstituto) {
      list("Comp", 3, it::compFields(), c_.vPrest.Comp);
      norm();
    }
    closing();
  }
  std::string text = core::replaceAll(ini_.toText(), "\n\n", "\n");
  return core::replaceAll(text, "\n", "\r\n");
}

void Writer::ide() {
  const TIde& e = c_.ide;
  all("ide", it::ideFields(), e);
  if (e.modelo == 64) all("ide", it::ideGtveFields(), e);
  if (e.gCompraGov.pRedutor > 0) {
    all("ide", it::compraGovFields(), e.gCompraGov);
    int i = 0;
    for (const auto& r : e.gCompraGov.refDFe)
      ini_.WriteString("refDFe" + checked("refDFe", ++i, 3), "refDFeAnt", escaped(r.refDFeAnt));
  }
  if (e.modelo != 64 && e.modelo != 67) ini_.WriteString("toma3", "toma", TomadorCTeToStr(e.toma03.Toma));
}

void Writer::compl_() {
  const TCompl& k = c_.Compl;
  all("compl", it::complFields(), k);
  const TEntrega& e = k.Entrega;
  auto put = [&](const char* key, const std::string& v) { ini_.WriteString("compl", key, v); };
  put("TipoData", TipoDataPeriodoCTeToStr(e.TipoData));
  switch (e.TipoData) {
    case TpcteTipoDataPeriodo::tdSemData:
      put("tpPer", TipoDataPeriodoCTeToStr(e.semData.tpPer));
      break;
    case TpcteTipoDataPeriodo::tdNaData:
    case TpcteTipoDataPeriodo::tdAteData:
    case TpcteTipoDataPeriodo::tdApartirData:
      put("tpPer", TipoDataPeriodoCTeToStr(e.comData.tpPer));
      put("dProg", date(e.comData.dProg));
      break;
    case TpcteTipoDataPeriodo::tdNoPeriodo:
      put("tpPer", TipoDataPeriodoCTeToStr(e.noPeriodo.tpPer));
      put("dIni", date(e.noPeriodo.dIni));
      put("dFim", date(e.noPeriodo.dFim));
      break;
    default:
      break;
  }
  put("TipoHora", TipoHorarioIntervaloCTeToStr(e.TipoHora));
  switch (e.TipoHora) {
    case TpcteTipoHorarioIntervalo::thSemHorario:
      put("tpHor", TipoHorarioIntervaloCTeToStr(e.semHora.tpHor));
      break;
    case TpcteTipoHorarioIntervalo::thNoHorario:
    case TpcteTipoHorarioIntervalo::thAteHorario:
    case TpcteTipoHorarioIntervalo::thApartirHorario:
      put("tpHor", TipoHorarioIntervaloCTeToStr(e.comHora.tpHor));
      put("hProg", timeOfDay(e.comHora.hProg));
      break;
    case TpcteTipoHorarioIntervalo::thNoIntervalo:
      put("tpHor", TipoHorarioIntervaloCTeToStr(e.noInter.tpHor));
      put("hIni", timeOfDay(e.noInter.hIni));
      put("hFim", timeOfDay(e.noInter.hFim));
      break;
    default:
      break;
  }
  all("compl", it::complTailFields(), k);
  int i = 0;
  for (const auto& p : k.fluxo.pass) ini_.WriteString("PASS" + checked("PASS", ++i, 3), "xPass", escaped(p.xPass));
  list("ObsCont", 3, it::obsFields(), k.ObsCont);
  list("ObsFisco", 3, it::obsFields(), k.ObsFisco);
}

void Writer::parties() {
  all("emit", it::emitFields(), c_.emit);
  all("rem", it::remFields(), c_.rem);
  all("locColeta", it::locColetaFields(), c_.rem.locColeta);
  all("Exped", it::expedFields(), c_.exped);
  all("Receb", it::recebFields(), c_.receb);
  all("Dest", it::destFields(), c_.dest);
  all("locEnt", it::locColetaFields(), c_.dest.locEnt);
}

void Writer::taxes() {
  const TImp& m = c_.imp;
  const TICMS& i = m.ICMS;
  all("Imp", it::impFields(), m);
  if (i.ICMS00.CST == TCSTIcms::cst00) all("ICMS00", it::icms00Fields(), i.ICMS00);
  if (i.ICMS20.CST == TCSTIcms::cst20) all("ICMS20", it::icms20Fields(), i.ICMS20);
  if (i.ICMS45.CST == TCSTIcms::cst45) all("ICMS45", it::icms45Fields(), i.ICMS45);
  if (i.ICMS60.CST == TCSTIcms::cst60) all("ICMS60", it::icms60Fields(), i.ICMS60);
  if (i.ICMS90.CST == TCSTIcms::cst90) all("ICMS90", it::icms90Fields(), i.ICMS90);
  if (i.ICMSOutraUF.CST == TCSTIcms::cstICMSOutraUF) all("ICMSOutraUF", it::icmsOutraUFFields(), i.ICMSOutraUF);
  if (i.ICMSSN.indSN == 1 && i.SituTrib == TCSTIcms::cstICMSSN) ini_.WriteString("ICMSSN", "indSN", "1");
  all("ICMSUFFim", it::icmsUFFimFields(), m.ICMSUFFim);
  all("infTribFed", it::infTribFedFields(), m.infTribFed);
}

// The unit and seal sections of one document; `kind` keeps those of a paper invoice
// ("NF") and of another document ("Outros") apart from those of the NF-e of the same
// index.
void Writer::units(const std::string& kind, const std::string& d, const TinfUnidTranspCollection& transp,
                   const TinfUnidCargaCollection& carga) {
  auto cargo = [&](const std::string& base, const TinfUnidCargaCollection& list) {
    int c = 0;
    for (const auto& u : list) {
      std::string ci = base + checked("infUnidCarga", ++c, 3);
      all("infUnidCarga" + kind + ci, it::unidCargaFields(), u);
      int s = 0;
      for (const auto& l : u.lacUnidCarga)
        all("lacUnidCarga" + kind + ci + checked("lacUnidCarga", ++s, 3), it::lacreFields(), l);
    }
  };
  int t = 0;
  for (const auto& u : transp) {
    std::string ti = d + checked("infUnidTransp", ++t, 3);
    all("infUnidTransp" + kind + ti, it::unidTranspFields(), u);
    int s = 0;
    for (const auto& l : u.lacUnidTransp)
      all("lacUnidTransp" + kind + ti + checked("lacUnidTransp", ++s, 3), it::lacreFields(), l);
    cargo(ti, u.infUnidCarga);
  }
  cargo(d, carga);
}

void Writer::norm() {
  const TInfCTeNorm& n = c_.infCTeNorm;
  all("infCarga", it::infCargaFields(), n.infCarga);
  list("infQ", 3, it::infQFields(), n.infCarga.infQ);
  int d = 0;
  for (const auto& e : n.infDoc.infNF) {
    std::string di = checked("infNF", ++d, 3);
    all("infNF" + di, it::infNFFields(), e);
    units("NF", di, e.infUnidTransp, e.infUnidCarga);
  }
  d = 0;
  for (const auto& e : n.infDoc.infNFe) {
    ++d;
    all("infNFe" + nfeIndex(d), it::infNFeFields(), e);
    if (!e.infUnidTransp.empty() || !e.infUnidCarga.empty()) {
      // The unit sections carry the NF-e's index in three digits.
      std::string di = checked(e.infUnidTransp.empty() ? "infUnidCarga" : "infUnidTransp", d, 3);
      units("", di, e.infUnidTransp, e.infUnidCarga);
    }
  }
  d = 0;
  for (const auto& e : n.infDoc.infOutros) {
    std::string di = checked("infOutros", ++d, 3);
    all("infOutros" + di, it::infOutrosFields(), e);
    units("Outros", di, e.infUnidTransp, e.infUnidCarga);
  }
  list("infDCe", 3, it::infDCeFields(), n.infDoc.infDCe);
  if (c_.ide.modal == TModal::mdRodoviario) rodo(n.rodo);
  list("veicNovos", 3, it::veicNovosFields(), n.veicNovos);
  all("cobr", it::fatFields(), n.cobr.fat);
  list("dup", 3, it::dupFields(), n.cobr.dup);
  ini_.WriteString("infGlobalizado", "xObs", escaped(n.infGlobalizado.xObs));
  int m = 0;
  for (const auto& x : n.infServVinc.infCTeMultimodal)
    ini_.WriteString("infCTeMultimodal" + checked("infCTeMultimodal", ++m, 3), "chCTeMultimodal",
                     escaped(x.chCTeMultimodal));
}

void Writer::closing() {
  int i = 0;
  for (const auto& a : c_.autXML) ini_.WriteString("autXML" + checked("autXML", ++i, 2), "CNPJCPF", escaped(a.CNPJCPF));
  all("infRespTec", it::infRespTecFields(), c_.infRespTec);
  ini_.WriteString("infCTeSupl", "qrCodCTe", escaped(c_.infCTeSupl.qrCodCTe));
}

void Writer::rodo(const TRodo& r) {
  // The reader reads nothing of the road mode without RNTRC.
  if (r.RNTRC.empty()) return;
  all("Rodo", it::rodoFields(), r);
  list("occ", 3, it::occFields(), r.occ);
  list("valePed", 3, it::valePedFields(), r.valePed);
  list("veic", 3, it::veicFields(), r.veic);
  list("lacre", 3, it::lacreFields(), r.lacRodo);
  list("moto", 3, it::motoFields(), r.moto);
}

}  // namespace

namespace interchange::ini {

std::string timeOfDay(DateTime t) { return core::displayTime(core::Time(t)); }

DateTime readTime(std::string_view text) {
  std::string t = core::trimControl(text);
  if (t.empty() || t == "0") return {};
  core::Time tm;
  if (!core::parseTimeText(t, tm)) throw EZAZiException("'" + t + "' não é um horário válido");
  return tm.dateTime();
}

}  // namespace interchange::ini

std::string TCTeIniWriter::GravarIni() const { return Writer(CTe).run(); }

}  // namespace orvane::dfe::cte
