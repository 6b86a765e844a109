#pragma once
#include <string>

#include "persistence/lista/recordlist.h"
#include "persistence/orm/persistentobject.h"

namespace orvane::persistence {

// A table of the company database as the catalogue describes it.
class TTabela : public TPersistentObject {
  ORVANE_RECORD(TTabela)
 public:
  std::int32_t cdtabela = 0;
  std::string nmtabela;  // kept upper-cased
  std::string nmexibe;
  std::string dssql;
  std::string dssql2;
  std::string boreadonly;
  std::string boempresa;
  std::string boupdate;
  std::string boinsert;
  std::string bodelete;
};

// A column name with its display name and grid settings.
class TCampo : public TPersistentObject {
  ORVANE_RECORD(TCampo)
 public:
  std::int32_t cdcampo = 0;
  std::string nmcampo;
  std::string nmdisplay;
  std::string nmdisplayabrev;
  std::string bovisible;
  std::string bofocus;
  std::string displayformat;
  std::string listsource;
  std::string listfieldnames;
  std::string propriedade;
  std::string buttonedit;
  std::int32_t colindex = 0;
  std::int32_t width = 0;
  std::string bouppercase;
  std::string boreadonly;

  // The display name of a column for messages; when it has none, the caption
  // a screen gives the column (the catalogue's, else a text made of its name).
  static std::string ObterDisplay(const std::string& name);
  // A field's: the caption its dataset gives it (the one on the screen), else as above.
  static std::string ObterDisplay(const platform::db::Field& field);
};

class TTabelaCampoPropriedade : public TPersistentObject {
  ORVANE_RECORD(TTabelaCampoPropriedade)
 public:
  std::int32_t cdtabelacampopropriedade = 0;
  std::int32_t cdtabela = 0;
  std::int32_t cdcampo = 0;
  std::int32_t cdpropriedadecampo = 0;
  std::string vlpropriedadecampo;
};

class TTabelaList : public TRecordList<TTabela> {
 public:
  using TRecordList<TTabela>::Ler;
  // The rows of `tabela` whose cdtabela equals the code (all rows for an empty code).
  bool LerCodigo(const std::string& codigo);
  int indice(std::int32_t codigo) const;
  int indiceNome(const std::string& nome) const;
  std::int32_t CodigoNome(const std::string& nome) const;
  bool boempresa(const std::string& nome) const;
  void CheckSeExiste(const std::string& nome) const;
  std::string nmexibe(const std::string& nome) const;
};

class TcampoList : public TRecordList<TCampo> {
 public:
  using TRecordList<TCampo>::Ler;
  bool Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect);
  // select * from campo where {key column, default cdcampo}={code}
  bool LerChave(const std::string& nmcodigo, std::int64_t codigo);
  TCampo* AdicionarSeNaoExistir(const std::string& nome);
};

class TTabelaCampoPropriedadeList : public TRecordList<TTabelaCampoPropriedade> {
 public:
  using TRecordList<TTabelaCampoPropriedade>::Ler;
  bool LerCodigo(const std::string& codigo);
};

// The message of a table missing from the catalogue.
std::string tabelaNaoCadastrada(const std::string& nome);

void registerCatalogRecords();

}  // namespace orvane::persistence
