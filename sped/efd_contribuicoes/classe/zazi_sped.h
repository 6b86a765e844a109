#pragma once
// The frame every block of the EFD-Contribuições file shares: the owning record
// lists, the opening register, the period and written flag of a block, and the
// field tables from which every register's line is laid out.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"
#include "core/text.h"
#include "sped/efd_contribuicoes/classe/enumeracoes.h"
#include "sped/efd_contribuicoes/classe/importar_base.h"
#include "sped/efd_contribuicoes/classe/zazi_txtclass.h"

namespace orvane::sped::contribuicoes {

// An owning list of records in insertion order.
template <class T>
class TLista {
 public:
  T& New() {
    itens_.push_back(std::make_unique<T>());
    return *itens_.back();
  }
  int Count() const { return static_cast<int>(itens_.size()); }
  T& Items(int i) const {
    if (i < 0 || i >= Count())
      throw std::out_of_range("Índice da lista fora dos limites (" + std::to_string(i) + ")");
    return *itens_[static_cast<std::size_t>(i)];
  }
  void SetItem(int i, std::unique_ptr<T> item) {
    Items(i);
    itens_[static_cast<std::size_t>(i)] = std::move(item);
  }
  // Removes the record at `i` (the index error when there is none).
  void Delete(int i) {
    Items(i);
    itens_.erase(itens_.begin() + i);
  }
  // The last record; raises the index error when the list is empty.
  T& Ultimo() const { return Items(Count() - 1); }
  void Clear() { itens_.clear(); }
  auto begin() const { return itens_.begin(); }
  auto end() const { return itens_.end(); }

 private:
  std::vector<std::unique_ptr<T>> itens_;
};

struct TOpenBlocos {
  TZAZiIndMov IND_MOV = imComDados;
};

// What a line's layout depends on besides its record.
struct CtxLinha {
  core::Date dtIni;
  TZAZiVersaoLeiauteSPEDContribuicoes versao = vlVersao320;
  bool anulado = false;  // a cancelled, denied or invalidated document
  unsigned nulos = 0;    // the flags a before-write handler set
};

enum class Fill { Texto, Inteiro, Data, Numero, D, VD, VL };
enum class Vazio {
  Nunca,
  SeZero,      // zero (or an empty text) gives an empty field
  SeAnulado,   // as SeZero on the line of a cancelled document
  SeFlag,      // as SeZero when the handler's flag `flag` is set
};

// One field of a register's line: the member it comes from (or a function for
// coded and computed fields), its fill, width, decimals, mask, empty rule and
// the first layout version that has it.
template <class R>
struct Campo {
  using Funcao = std::string (*)(const R&, const CtxLinha&);
  // How a coded or computed field is read back from its text.
  using Leitura = void (*)(R&, const std::string&, const CtxLinha&);
  std::variant<std::monostate, std::string R::*, int R::*, std::int64_t R::*, core::Date R::*,
               core::Currency R::*, double R::*, std::optional<double> R::*, Funcao>
      membro;
  Fill fill = Fill::Texto;
  int tamanho = 0;
  int decimais = 2;
  const char* mascara = "";
  Vazio vazio = Vazio::Nunca;
  unsigned flag = 0;
  TZAZiVersaoLeiauteSPEDContribuicoes desde = vlVersao100;
  Leitura ler = nullptr;
  // The field's name in the layout, for the refusal of a value wider than it.
  const char* nome = nullptr;
  // The widest a text of free width may be, written as it is (no filling): an
  // identification the layout bounds that would be another one cut.
  int maximo = 0;
};

// The reading of a coded field: its code back to the enumeration value.
#define EFDPC_LER_COD(R, campo) \
  .ler = +[](R& r, const std::string& t, const CtxLinha&) { r.campo = LerEnum<decltype(r.campo)>(t); }

namespace detail {

template <class R>
std::optional<double> numeroDe(const Campo<R>& c, const R& r) {
  return std::visit(
      [&](auto m) -> std::optional<double> {
        using M = decltype(m);
        if constexpr (std::is_same_v<M, core::Currency R::*>) return (r.*m).toDouble();
        else if constexpr (std::is_same_v<M, double R::*>) return r.*m;
        else if constexpr (std::is_same_v<M, int R::*> || std::is_same_v<M, std::int64_t R::*>)
          return static_cast<double>(r.*m);
        else if constexpr (std::is_same_v<M, std::optional<double> R::*>) return r.*m;
        else return std::nullopt;
      },
      c.membro);
}

}  // namespace detail

// The text of one field (beginning with the delimiter).
template <class R>
std::string CampoTexto(const TZAZiTXTClass& w, const Campo<R>& c, const R& r, const CtxLinha& ctx) {
  const bool nulo = c.vazio == Vazio::SeZero || (c.vazio == Vazio::SeAnulado && ctx.anulado) ||
                    (c.vazio == Vazio::SeFlag && (ctx.nulos & c.flag) != 0);
  if (auto f = std::get_if<typename Campo<R>::Funcao>(&c.membro)) return w.LFill((*f)(r, ctx), c.tamanho, nulo);
  switch (c.fill) {
    case Fill::Texto: {
      std::string t = w.LFill(r.*std::get<std::string R::*>(c.membro), c.tamanho, nulo);
      if (c.maximo > 0) {
        const std::string_view valor = std::string_view(t).substr(w.Delimitador.size());
        if (core::utf8Length(valor) > static_cast<std::size_t>(c.maximo))
          throw EZAZiTXTClassErro("\"" + std::string(valor) + "\" não cabe nos " + std::to_string(c.maximo) +
                                  " caracteres do campo");
      }
      return t;
    }
    case Fill::Data:
      return w.LFill(r.*std::get<core::Date R::*>(c.membro), "ddmmyyyy", true);
    case Fill::Inteiro:
      if (auto p = std::get_if<int R::*>(&c.membro)) return w.LFill(static_cast<std::int64_t>(r.**p), c.tamanho, nulo);
      return w.LFill(r.*std::get<std::int64_t R::*>(c.membro), c.tamanho, nulo);
    case Fill::Numero:
      return w.LFill(detail::numeroDe(c, r).value_or(0), c.tamanho, c.decimais, nulo, '0', c.mascara);
    case Fill::D:
      return w.DFill(detail::numeroDe(c, r).value_or(0), c.decimais, nulo);
    case Fill::VD:
      return w.VDFill(detail::numeroDe(c, r), c.decimais);
    case Fill::VL:
      return w.VLFill(detail::numeroDe(c, r), c.tamanho, c.decimais, '0', c.mascara);
  }
  return w.Delimitador;
}

// "Registro C010, campo CNPJ: " (the field's number when it has no name), the
// beginning of the message of a value its field cannot hold.
std::string NomearCampo(std::string_view reg, const char* nome, int numero);

// A field written outside a register's table, named as MontarLinha names it.
inline std::string CampoNomeado(const TZAZiTXTClass& w, std::string_view reg, const char* nome, int numero,
                                std::string_view valor, int tamanho) {
  try {
    return w.LFill(valor, tamanho);
  } catch (const EZAZiTXTClassErro& e) {
    throw EZAZiTXTClassErro(NomearCampo(reg, nome, numero) + e.what() + ".");
  }
}

// The line of a register: its code, then every field its version has.
template <class R, std::size_t N>
std::string MontarLinha(const TZAZiTXTClass& w, std::string_view reg, const Campo<R> (&campos)[N], const R& r,
                        const CtxLinha& ctx) {
  std::string linha = w.LFill(reg);
  int numero = 1;  // REG is the layout's field 01
  for (const Campo<R>& c : campos) {
    if (ctx.versao < c.desde) continue;
    ++numero;
    try {
      linha += CampoTexto(w, c, r, ctx);
    } catch (const EZAZiTXTClassErro& e) {
      throw EZAZiTXTClassErro(NomearCampo(reg, c.nome, numero) + e.what() + ".");
    }
  }
  return linha;
}

// Reads a record's fields from the reader, in the order and with the version
// gates of the line's table (the first `limite` fields only, when given).
template <class R, std::size_t N>
void LerCampos(TZAZiSpedPCImportar_Base& l, const Campo<R> (&campos)[N], R& r, const CtxLinha& ctx,
               std::size_t limite = N) {
  std::size_t lidos = 0;
  int leiaute = 0;
  for (const Campo<R>& c : campos)
    if (ctx.versao >= c.desde) ++leiaute;
  l.CamposDoLeiaute = leiaute;
  for (const Campo<R>& c : campos) {
    if (ctx.versao < c.desde) continue;
    if (lidos++ == limite) break;
    std::visit(
        [&](auto m) {
          using M = decltype(m);
          if constexpr (std::is_same_v<M, std::string R::*>) r.*m = l.ProximoCampo();
          else if constexpr (std::is_same_v<M, int R::*>) r.*m = l.ProximoCampoInteiro32();
          else if constexpr (std::is_same_v<M, std::int64_t R::*>) r.*m = l.ProximoCampoInteiro();
          else if constexpr (std::is_same_v<M, core::Date R::*>) r.*m = l.ProximoCampoData();
          else if constexpr (std::is_same_v<M, core::Currency R::*>) r.*m = l.ProximoCampoValor();
          else if constexpr (std::is_same_v<M, double R::*>) r.*m = l.ProximoCampoValor().toDouble();
          else if constexpr (std::is_same_v<M, std::optional<double> R::*>) r.*m = l.ProximoCampoVariante();
          else {
            const std::string t = l.ProximoCampo();
            // A code outside its table is a field that does not fit, like a bad date.
            try {
              if (c.ler) c.ler(r, t, ctx);
            } catch (const EConversaoErro&) {
              throw;
            } catch (const std::runtime_error& e) {
              throw EConversaoErro(e.what());
            }
          }
        },
        c.membro);
  }
}

// One entry of block 9: a register code and its number of lines.
struct Entrada9900 {
  std::string REG_BLC;
  int QTD_REG_BLC = 0;
};

class TBloco_0;

// A block of the file: a line writer with the period and the written flag.
class TZAZiSPED : public TZAZiTXTClass {
 public:
  core::Date DT_INI;
  core::Date DT_FIN;
  bool Gravado = false;

  // Frees the block's records and starts again empty, every counter at 0.
  virtual void LimpaRegistros() = 0;

  // What the component drives: the opening register, the block's line total,
  // the opening and closing writers and the 9900 entries of its register types.
  virtual TOpenBlocos& Abertura() = 0;
  virtual int QtdLinhas() const = 0;
  virtual void EscreverAbertura() = 0;
  virtual void EscreverFechamento() = 0;
  virtual void EntradasRegistros(std::vector<Entrada9900>& entradas) const = 0;
  // The code of the block's opening register ("C001").
  virtual std::string CodigoAbertura() const = 0;
  virtual std::string CodigoFechamento() const = 0;

  // Reads one line of the block (the reader's fields) into a new or single
  // record; false for a code the block does not read.
  virtual bool LerRegistro(const std::string& codigo, TZAZiSpedPCImportar_Base& leitor) {
    (void)codigo;
    (void)leitor;
    return false;
  }

  // Block 0 of the same component (not owned), from which the lines take the
  // layout version of 0000 and block P the presence of 0145.
  TBloco_0* Bloco_0 = nullptr;

 protected:
  // Appends the line and counts it in `qtd`.
  void Gravar(const std::string& linha, int& qtd) {
    Add(linha);
    ++qtd;
  }
  template <class R, std::size_t N>
  void Gravar(std::string_view reg, const Campo<R> (&campos)[N], const R& r, const CtxLinha& ctx, int& qtd) {
    Gravar(MontarLinha(*this, reg, campos, r, ctx), qtd);
  }
  // Every record of a list, then the list's length added to its counter.
  template <class R, std::size_t N>
  void GravarLista(std::string_view reg, const Campo<R> (&campos)[N], const TLista<R>& lista, const CtxLinha& ctx,
                   int& qtd, int& contador) {
    for (const auto& r : lista) Gravar(reg, campos, *r, ctx, qtd);
    contador += lista.Count();
  }
  // A list of parent records, each followed by its children, then the list's
  // length added to its counter and the records freed.
  template <class R, std::size_t N, class Filhos>
  void GravarFamilia(std::string_view reg, const Campo<R> (&campos)[N], TLista<R>& lista, const CtxLinha& ctx,
                     int& qtd, int& contador, Filhos&& filhos) {
    for (const auto& r : lista) {
      Gravar(reg, campos, *r, ctx, qtd);
      filhos(*r);
    }
    contador += lista.Count();
    lista.Clear();
  }
  CtxLinha Contexto() const;

 public:
  // The layout of the file being read: the version and period of its 0000.
  CtxLinha ContextoLeitura() const;
  // The opening register's movement indicator: "1" without data, anything else with data.
  static void LerAbertura(TZAZiSpedPCImportar_Base& l, TOpenBlocos& r);
};

// How one register code of a block is read: the record it creates (or the
// single one it returns) and the table its fields are read with.
template <class B>
struct EntradaLeitura {
  std::string_view codigo;
  void (*ler)(B&, TZAZiSpedPCImportar_Base&, const CtxLinha&);
};
template <class B, std::size_t N>
bool LerPelaTabela(B& b, const EntradaLeitura<B> (&tabela)[N], const std::string& codigo,
                   TZAZiSpedPCImportar_Base& l) {
  for (const EntradaLeitura<B>& e : tabela)
    if (e.codigo == codigo) {
      e.ler(b, l, b.ContextoLeitura());
      return true;
    }
  return false;
}

// A block's counter of one register type, and whether it has a 9900 entry.
template <class B>
struct Contador {
  const char* reg;
  int B::*membro;
  bool entrada = true;
};

template <class B, std::size_t N>
void ZerarContadores(B& b, const Contador<B> (&tabela)[N]) {
  for (const Contador<B>& c : tabela) b.*c.membro = 0;
}

// The entries of the counters above 0, in the table's order.
template <class B, std::size_t N>
void EntradasDosContadores(const B& b, const Contador<B> (&tabela)[N], std::vector<Entrada9900>& e) {
  for (const Contador<B>& c : tabela)
    if (c.entrada && b.*c.membro > 0) e.push_back({c.reg, b.*c.membro});
}

}  // namespace orvane::sped::contribuicoes
