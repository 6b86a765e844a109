#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvane::platform::db {
class Dataset;
class Query;
}  // namespace orvane::platform::db
namespace orvane::platform::widgets {
class FormSurface;
}

namespace orvane::transport {

class TMDFE;

// The datasets of the MDF-e form: the manifest with the names it shows and its
// detail rows (cached updates, saved with the header in one transaction). The
// CT-e and NF-e rows of the whole manifest are read at once and show those of
// the current unloading municipality, so rows typed under one municipality
// stay when another one is chosen.
struct ConsultasMdfe {
  ConsultasMdfe();
  ~ConsultasMdfe();
  std::unique_ptr<platform::db::Query> qry;
  std::unique_ptr<platform::db::Query> mdfecarregamento;
  std::unique_ptr<platform::db::Query> mdfeufpercurso;
  std::unique_ptr<platform::db::Query> mdfedescarregamento;
  std::unique_ptr<platform::db::Query> mdfecte;
  std::unique_ptr<platform::db::Query> mdfenfe;
  std::unique_ptr<platform::db::Query> mdfelacre;
  std::unique_ptr<platform::db::Query> mdfetransportadora;
  std::unique_ptr<platform::db::Query> mdfeveiculo;
  std::unique_ptr<platform::db::Query> mdfepedagio;
  std::unique_ptr<platform::db::Query> mdfeaverbacao;
  std::unique_ptr<platform::db::Query> mdfeinfprazo;
  std::unique_ptr<platform::db::Query> mdfecomp;
  // The municipalities of the loading and of the unloading state, the lists of
  // the two municipality grids; the insurer's endorsement answer (read only).
  std::unique_ptr<platform::db::Query> municipiocarregamento;
  std::unique_ptr<platform::db::Query> municipiodescarregamento;
  std::unique_ptr<platform::db::Query> averbacao;
  void abrirDetalhes();
  // The two municipality lists after the header's states, the endorsement row
  // after the header's manifest.
  void atualizarListas();
  std::int32_t ufcarregamento = -1, ufdescarregamento = -1;
  std::vector<platform::db::Query*> todas() const;
};

// What the rules ask of the screen beyond its named controls.
struct TelaFormMdfe {
  std::function<void(const std::string& pagina)> mostrarPagina;
  std::function<void(const std::string& pagina, bool visivel)> paginaVisivel;
};

// The rules of the MDF-e form that need no widgets: the defaults of a new
// manifest, the field validators (typed, chosen or set by code alike), the row
// limits of the company, a CT-e row pulling its vehicles, drivers, loading
// municipality and insurance, the save's checks and its number. Refusals focus
// their control and raise core::ValidationError.
class TControllerFormMdfe {
 public:
  static constexpr const char* fexibe = "MDF-e";

  TControllerFormMdfe(ConsultasMdfe& c, platform::widgets::FormSurface& tela, TelaFormMdfe hooks);
  ~TControllerFormMdfe();

  static std::string SqlMdfe();
  void LigarCampos();
  void NovoRegistro();
  // The header checks, the route and payment checks and the number of a new
  // manifest (drawn once and kept for the rest of the insertion); false when
  // the person declined the route question.
  bool Consistir();
  // The number typed for a new manifest: refused when another manifest of the
  // series has it.
  void ValidarNumero();
  // The record mirrored from the datasets (header, instalments, components, route states).
  void CopiarParaRegistro(TMDFE& m) const;
  // After each open or scroll: the "NF-e's" page, the caption.
  void AtualizarRegistro();
  std::string Titulo() const;
  // The number reserved for the manifest being inserted (0 when none).
  std::int32_t numeroReservado() const { return reservado_; }
  void esquecerNumero() { reservado_ = 0; }

 private:
  platform::db::Dataset& q() const;
  [[noreturn]] void falhar(const std::string& controle, const std::string& mensagem, const std::string& pagina = {});
  void limite(platform::db::Dataset& d, std::int32_t n, const std::string& texto, const std::string& grade);
  void validarTipo(std::int32_t cdtpmdfe);
  void validarCte(std::int32_t cdcte);
  // The unloading row's and the header's counts, goods value and weight from
  // the documents on screen.
  void somarDocumentos();
  bool somando_ = false;
  bool sincronizandoCte_ = false;  // the CT-e row's number and code being set from each other
  void esvaziar(platform::db::Dataset& d);
  // The company and manifest of a new detail row.
  void vincular(platform::db::Dataset& x) const;
  // Appends a row with the value unless the dataset has one.
  void adicionarSeFaltar(platform::db::Dataset& d, const std::string& campo, std::int64_t valor);
  ConsultasMdfe& c_;
  platform::widgets::FormSurface& tela_;
  TelaFormMdfe hooks_;
  std::int32_t reservado_ = 0;
};

}  // namespace orvane::transport
