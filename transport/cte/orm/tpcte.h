#pragma once
#include <cstdint>
#include <string>

#include "session/company/orm/serie.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::platform::db {
class Transaction;
}

namespace orvane::transport {

// A CT-e type: the presets of a new CT-e (series, codes of its fields, the
// predominant product, the ICMS situation and the IBS/CBS settings).
class TTpCTE : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TTpCTE)
 public:
  std::int32_t cdtpcte = 0;
  std::int32_t cdcteformaimpressao = 0;
  std::int32_t cdcteformaemissao = 0;
  std::int32_t cdcteformapagamento = 0;
  std::string cdctefinalidadeemissao;
  std::int32_t cdctetpservico = 0;
  std::int32_t cdctemodal = 0;
  std::int32_t cdctetptomador = 0;
  std::int32_t cdctetpprevisaoentrega = 0;
  std::int32_t cdctetpprevisaoentregah = 0;
  std::int32_t cdproduto = 0;
  std::string nusticms;
  std::int32_t cdserie = 0;
  std::string nmtpcte;
  std::string dsobservacao;
  std::string bodescontoextra;
  std::string nucstibscbs;
  std::string nucclasstrib;
  double pcbs = 0;
  double pibsuf = 0;
  std::string boibscbs;
  std::string bosubcontratadoobservacao;

  masterdata::TSerie serie;
};

// A measure kind of the cargo (per company).
class Tctetpmedida : public persistence::TRegistroOrvane {
  ORVANE_RECORD(Tctetpmedida)
 public:
  std::int32_t cdctetpmedida = 0;
  std::string nmctetpmedida;

  // Inserts a kind of that name with a new code at once (or in the caller's
  // transaction); the code.
  static std::int32_t InserirRegistro(const std::string& nome);
  static std::int32_t InserirRegistro(platform::db::Transaction& tr, const std::string& nome);
};

// A kind of value component (per company); `botributa` "S": taxed.
class TCteTpvlprestacao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TCteTpvlprestacao)
 public:
  std::int32_t cdctetpvlprestacao = 0;
  std::string nmctetpvlprestacao;
  std::string botributa;

  // Inserts a taxed kind of that name with a new code at once; the code.
  static std::int32_t InserirRegistro(const std::string& nome);
  static std::int32_t InserirRegistro(platform::db::Transaction& tr, const std::string& nome);
};

// A kind of previous document (the code of its layout); `boativar` "N":
// deactivated.
class TCteTpDocumentoAnterior : public persistence::TPersistentObject {
  ORVANE_RECORD(TCteTpDocumentoAnterior)
 public:
  std::string nuctetpdocumentoanterior;
  std::string nmctetpdocumentoanterior;
  std::string boativar;
};

// The kinds of the delivery-date and delivery-hour forecast.
class Tctetpprevisaoentrega : public persistence::TPersistentObject {
  ORVANE_RECORD(Tctetpprevisaoentrega)
 public:
  std::int32_t cdctetpprevisaoentrega = 0;
  std::string nmctetpprevisaoentrega;
};

class Tctetpprevisaoentregah : public persistence::TPersistentObject {
  ORVANE_RECORD(Tctetpprevisaoentregah)
 public:
  std::int32_t cdctetpprevisaoentregah = 0;
  std::string nmctetpprevisaoentregah;
};

// A code list of named kinds: `codigodonome` is exact (-1 when no row has the
// name), `indice` the position of a code (-1 when absent). Loads empty the list
// first.
template <class T, std::int32_t T::*Codigo, std::string T::*Nome>
class TListaNomeada : public persistence::TRecordList<T> {
 public:
  using persistence::TRecordList<T>::Ler;
  bool Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect) {
    return this->LerSql(boselect ? sqlwhere
                                 : persistence::TGetSQL::selectWhere(T::Meta().table(), sqlwhere, sqlorderby, true));
  }
  std::int32_t codigodonome(const std::string& anome) const {
    for (const auto& r : this->items)
      if ((*r).*Nome == anome) return (*r).*Codigo;
    return -1;
  }
  int indice(std::int32_t codigo) const {
    for (std::size_t i = 0; i < this->items.size(); ++i)
      if ((*this->items[i]).*Codigo == codigo) return static_cast<int>(i);
    return -1;
  }
};

class TctetpprevisaoentregaList
    : public TListaNomeada<Tctetpprevisaoentrega, &Tctetpprevisaoentrega::cdctetpprevisaoentrega,
                           &Tctetpprevisaoentrega::nmctetpprevisaoentrega> {};
class TctetpprevisaoentregahList
    : public TListaNomeada<Tctetpprevisaoentregah, &Tctetpprevisaoentregah::cdctetpprevisaoentregah,
                           &Tctetpprevisaoentregah::nmctetpprevisaoentregah> {};

// The company's kinds, read with the company's filter.
class TctetpmedidaList
    : public TListaNomeada<Tctetpmedida, &Tctetpmedida::cdctetpmedida, &Tctetpmedida::nmctetpmedida> {
 public:
  // The code of the kind of that name; a new kind is inserted and listed.
  std::int32_t InserirSenaoExistir(const std::string& anome);
};
class TctetpvlprestacaoList
    : public TListaNomeada<TCteTpvlprestacao, &TCteTpvlprestacao::cdctetpvlprestacao,
                           &TCteTpvlprestacao::nmctetpvlprestacao> {
 public:
  std::int32_t InserirSenaoExistir(const std::string& anome);
};

class TCteTpDocumentoAnteriorList : public persistence::TRecordList<TCteTpDocumentoAnterior> {
 public:
  using persistence::TRecordList<TCteTpDocumentoAnterior>::Ler;
  bool Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect);
  // True only for a listed kind with `boativar` "N".
  bool desativado(const std::string& acodigo) const;
  // Empty for a kind not listed.
  std::string nome(const std::string& acodigo) const;
};

// The CT-e code lists of the session: the company's measure and value-component
// kinds, the previous-document kinds and the forecast kinds (filled at login
// and when the company changes, see model/instalar.h).
struct ListasCte {
  TctetpmedidaList ctetpmedida;
  TctetpvlprestacaoList ctetpvlprestacao;
  TCteTpDocumentoAnteriorList ctetpdocumentoanterior;
  TctetpprevisaoentregaList ctetpprevisaoentrega;
  TctetpprevisaoentregahList ctetpprevisaoentregah;
};
ListasCte& listasCte();

void registerTpcteRecords();

}  // namespace orvane::transport
