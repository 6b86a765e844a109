/*
 * Keeps one shared table of layout constructors and forwards the bank work of each bank object to
 * the single layout object it owns. A constructor must be registered before its kind of billing is
 * selected, since selecting looks it up and builds the layout at once. Calls mostly go straight
 * through to the current layout, but the bar code is checked on its way back, return files are
 * checked before they are read, and the place-of-payment text is cached until the layout changes.
 */
#include "finance/bankslips/core/banco.h"

#include <map>
#include <mutex>

#include "finance/bankslips/core/boleto.h"
#include "finance/bankslips/core/errors.h"
#include "finance/bankslips/template/bancoclass.h"

namespace orvane::finance::bankslips {
namespace {

// The mutex guards the map. Each access below locks it first, so registering and selecting may
// happen on different threads.
struct Registro {
  std::mutex mutex;
  std::map<TZAZiTipoCobranca, TZAZiBanco::Fabrica> fabricas;
};

// The table is built on the first call, so a registration that runs during the static
// initialisation of another source file still finds it constructed.
Registro& registro() {
  static Registro r;
  return r;
}

bool is44Digits(const std::string& s) { return s.size() == 44 && isAllDigits(s); }

}  // namespace

// A second registration of the same kind replaces the first. Layout objects already built stay as
// they are; the change shows the next time a selection builds one.
void TZAZiBanco::RegistrarLayout(TZAZiTipoCobranca tipo, Fabrica fabrica) {
  Registro& r = registro();
  std::lock_guard lock(r.mutex);
  if (fabrica) r.fabricas[tipo] = std::move(fabrica);
  else r.fabricas.erase(tipo);
}

// `cobNenhum` needs no entry, because selection builds the template for it directly without
// looking at the table.
bool TZAZiBanco::LayoutRegistrado(TZAZiTipoCobranca tipo) {
  if (tipo == cobNenhum) return true;
  Registro& r = registro();
  std::lock_guard lock(r.mutex);
  return r.fabricas.count(tipo) != 0;
}

// Starts on the template, so `layout_` is set from the beginning. Both ways of changing it refuse
// a null layout, which is why the forwarding calls below need no null test.
TZAZiBanco::TZAZiBanco(TZAZiBoleto& boleto) : boleto_(&boleto), layout_(std::make_unique<TZAZiBancoClass>(*this)) {}

// Defined here, where `TZAZiBancoClass` is a complete type: the header only declares it, and
// `unique_ptr` needs the full type to delete the layout.
TZAZiBanco::~TZAZiBanco() = default;

void TZAZiBanco::setTipoCobranca(TZAZiTipoCobranca v) {
  // An installed layout also reads as `cobNenhum`, so the kind alone cannot tell it from the
  // template. Testing `instalado_` as well lets a selection of `cobNenhum` bring the template back
  // after an installation.
  if (v == tipo_ && !instalado_) return;
  std::unique_ptr<TZAZiBancoClass> novo;
  if (v == cobNenhum) {
    novo = std::make_unique<TZAZiBancoClass>(*this);
  } else {
    Fabrica fabrica;
    {
      Registro& r = registro();
      // The lock is held only while the constructor is copied out. The copy runs after the
      // release, so a layout constructor that itself uses the table does not block on this
      // non-recursive mutex.
      std::lock_guard lock(r.mutex);
      auto it = r.fabricas.find(v);
      if (it != r.fabricas.end()) fabrica = it->second;
    }
    if (!fabrica)
      throw EZAZiBoleto("Layout de cobrança não disponível nesta versão: " + std::string(nome(v)));
    novo = fabrica(*this);
    if (!novo) throw EZAZiBoleto("Layout de cobrança não disponível nesta versão: " + std::string(nome(v)));
  }
  // Everything that can fail has happened above, so a throw leaves the kind, the layout and the
  // cached text as they were.
  localPagamento_.clear();
  layout_ = std::move(novo);
  tipo_ = v;
  instalado_ = false;
}

void TZAZiBanco::InstalarLayout(std::unique_ptr<TZAZiBancoClass> layout) {
  if (!layout) throw EZAZiBoleto("Layout de cobrança não informado");
  localPagamento_.clear();
  layout_ = std::move(layout);
  tipo_ = cobNenhum;
  instalado_ = true;
}

int TZAZiBanco::Numero() const { return layout_->Numero(); }
int TZAZiBanco::Digito() const { return layout_->Digito(); }
std::string TZAZiBanco::Nome() const { return layout_->Nome(); }
int TZAZiBanco::NumeroCorrespondente() const { return layout_->NumeroCorrespondente(); }
int TZAZiBanco::TamanhoMaximoNossoNum() const { return layout_->TamanhoMaximoNossoNum(); }
void TZAZiBanco::setTamanhoMaximoNossoNum(int v) { layout_->setTamanhoMaximoNossoNum(v); }
int TZAZiBanco::TamanhoAgencia() const { return layout_->TamanhoAgencia(); }
int TZAZiBanco::TamanhoConta() const { return layout_->TamanhoConta(); }
int TZAZiBanco::TamanhoCarteira() const { return layout_->TamanhoCarteira(); }
std::string TZAZiBanco::CodigosMoraAceitos() const { return layout_->CodigosMoraAceitos(); }
std::string TZAZiBanco::CodigosGeracaoAceitos() const { return layout_->CodigosGeracaoAceitos(); }
int TZAZiBanco::LayoutVersaoArquivo() const { return layout_->LayoutVersaoArquivo(); }
const TStringList& TZAZiBanco::OrientacoesBanco() const { return layout_->OrientacoesBanco(); }

// Empty text doubles as the mark for "not asked yet". The returned reference is the cache itself,
// so what it reads changes when another layout is selected or installed.
const std::string& TZAZiBanco::LocalPagamento() {
  if (localPagamento_.empty()) localPagamento_ = layout_->GetLocalPagamento();
  return localPagamento_;
}

std::string TZAZiBanco::MontarCodigoBarras(const TZAZiTitulo& titulo) {
  std::string codigo = layout_->MontarCodigoBarras(titulo);
  // Whatever the layout builds, a bar code is 44 digits or it is refused.
  if (!is44Digits(codigo)) throw EZAZiBoleto("Código de barras inválido (deve ter 44 dígitos): " + codigo);
  return codigo;
}

std::string TZAZiBanco::MontarLinhaDigitavel(const std::string& codigoBarras, const TZAZiTitulo& titulo) {
  return layout_->MontarLinhaDigitavel(codigoBarras, titulo);
}
std::string TZAZiBanco::MontarCampoNossoNumero(const TZAZiTitulo& t) { return layout_->MontarCampoNossoNumero(t); }
std::string TZAZiBanco::MontarCampoCodigoCedente(const TZAZiTitulo& t) { return layout_->MontarCampoCodigoCedente(t); }
std::string TZAZiBanco::MontarCampoCarteira(const TZAZiTitulo& t) { return layout_->MontarCampoCarteira(t); }
int TZAZiBanco::CalcularTamMaximoNossoNumero(const std::string& carteira, const std::string& nossoNumero,
                                             const std::string& convenio) {
  return layout_->CalcularTamMaximoNossoNumero(carteira, nossoNumero, convenio);
}
std::string TZAZiBanco::TipoOcorrenciaToDescricao(TZAZiTipoOcorrencia t) { return layout_->TipoOcorrenciaToDescricao(t); }
std::string TZAZiBanco::TipoOcorrenciaToCod(TZAZiTipoOcorrencia t) { return layout_->TipoOcorrenciaToCod(t); }
std::string TZAZiBanco::CodMotivoRejeicaoToDescricao(TZAZiTipoOcorrencia t, int codMotivo) {
  return layout_->CodMotivoRejeicaoToDescricao(t, codMotivo);
}
void TZAZiBanco::GerarRegistroHeader400(int n, TCnabRemessa& l) { layout_->GerarRegistroHeader400(n, l); }
void TZAZiBanco::GerarRegistroTransacao400(TZAZiTitulo& t, TCnabRemessa& l) { layout_->GerarRegistroTransacao400(t, l); }
void TZAZiBanco::GerarRegistroTrailler400(TCnabRemessa& l) { layout_->GerarRegistroTrailler400(l); }
std::string TZAZiBanco::GerarRegistroHeader240(int n) { return layout_->GerarRegistroHeader240(n); }
std::string TZAZiBanco::GerarRegistroTransacao240(TZAZiTitulo& t) { return layout_->GerarRegistroTransacao240(t); }
std::string TZAZiBanco::GerarRegistroTrailler240(TCnabRemessa& l) { return layout_->GerarRegistroTrailler240(l); }
// The structure of the whole file is checked before the layout reads any of it.
void TZAZiBanco::LerRetorno400(const TLinhasRetorno& l) {
  layout_->ConferirRetorno400(l);
  layout_->LerRetorno400(l);
}
void TZAZiBanco::LerRetorno240(const TLinhasRetorno& l) {
  layout_->ConferirRetorno240(l);
  layout_->LerRetorno240(l);
}
std::string TZAZiBanco::CalcularNomeArquivoRemessa() { return layout_->CalcularNomeArquivoRemessa(); }

}  // namespace orvane::finance::bankslips
