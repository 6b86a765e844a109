/*
 * Builds CIOT request bodies in a generator that holds one XML document, and picks the writer that
 * fills it. TCIOTW owns one writer at a time; setIntegradora swaps it for the chosen operator's
 * and gives the new one the contract, after which GerarXml runs on that writer. The base writer
 * throws from its generation methods, so a request only comes out of an operator's own class.
 */
#include "dfe/ciot/xml/writer.h"

#include "dfe/ciot/xml/efrete_writer.h"
#include "dfe/ciot/xml/pamcard_writer.h"
#include "dfe/common/errors.h"

namespace orvane::dfe::ciot {

void TGerador::Limpar() {
  document_.clear();
  clearAlerts();
}

std::string TGerador::ArquivoFormatoXML() const {
  if (!document_.root()) return {};
  std::string s = document_.toString(false, Opcoes.IdentarXML);
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

ZERUdOveRuzize::XmlElement TGerador::wGrupo(XmlElement parent, std::string_view name) {
  std::string tag = Prefixo + std::string(name);
  if (!parent) return document_.createRoot(tag, "");
  return parent.addChild(tag);
}

ZERUdOveRuzize::XmlElement TGerador::wCampo(XmlElement parent, K kind, std::string_view name, int min, int max,
                                            bool required, const Val& value) {
  std::string tag = Prefixo + std::string(name);
  // The base field writer may raise alerts of its own. The count taken here lets the check below
  // add "Nenhum valor informado" only when campo stayed silent, so one empty required text does
  // not get two alerts.
  std::size_t before = alerts_.size();
  XmlElement e = campo(parent, kind, name, tag, min, max, required ? 1 : 0, value, name);
  bool absent = false;
  switch (kind) {
    case K::tcStr:
      absent = e && e.text().empty();
      break;
    case K::tcDat:
      absent = e && e.text().empty();
      break;
    default:
      break;
  }
  if (required && absent && alerts_.size() == before) alerta(name, tag, name, "Nenhum valor informado");
  return e;
}

std::string TCIOTWClass::ObterNomeArquivo() {
  throw EZAZiDFeException(NomeClasse() + ".ObterNomeArquivo, não implementado");
}

bool TCIOTWClass::GerarXml() { throw EZAZiDFeException(NomeClasse() + ".GerarXml, não implementado"); }

bool TCIOTW_REPOM::GerarXml() {
  Gerador.Limpar();
  return true;
}

TCIOTW::TCIOTW(TCIOT& ciot) : ciot_(ciot) { Clear(); }

void TCIOTW::Clear() {
  integradora_ = TCIOTIntegradora::iNone;
  writer_ = std::make_unique<TCIOTWClass>(this);
}

void TCIOTW::setIntegradora(TCIOTIntegradora v) {
  if (v == integradora_) return;
  switch (v) {
    case TCIOTIntegradora::ieFrete:
      writer_ = std::make_unique<TCIOTW_eFrete>(this);
      break;
    case TCIOTIntegradora::iRepom:
      writer_ = std::make_unique<TCIOTW_REPOM>(this);
      break;
    case TCIOTIntegradora::iPamcard:
      writer_ = std::make_unique<TCIOTW_Pamcard>(this);
      break;
    default:
      writer_ = std::make_unique<TCIOTWClass>(this);
      break;
  }
  // A writer starts with a null CIOT; without this line the new one would have no contract to
  // read.
  writer_->CIOT = &ciot_;
  integradora_ = v;
}

}  // namespace orvane::dfe::ciot
