/*
 * Maps three employee record types to their database tables and loads employees and their bank
 * accounts for the session's company. Each Meta() builds a column table once, pairing a C++ member
 * with a column name and flags, and the persistence base classes work from that table. The list
 * methods put session().cdempresa() in their lookups, so the session must already hold its company
 * when they are called. registerFuncionarioRecords passes the three metas to the record registry.
 */
#include "masterdata/company/orm/funcionario.h"

#include "persistence/sessioncontext.h"

namespace orvane::masterdata {

using namespace persistence;

// The lambda runs on the first call only, and the static keeps its result for the rest of the
// program, so callers may hold on to the reference. The third constructor argument is null here,
// where the other two records of the file pass the meta of TRegistroOrvane.
const RecordMeta& TStFuncionario::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    // The compiler checks that the member exists but not the text of the column name, so a
    // misspelt name still compiles and shows up only against the database.
    c.push_back(col(&TStFuncionario::cdstfuncionario, "cdstfuncionario", Pk));
    c.push_back(col(&TStFuncionario::nmstfuncionario, "nmstfuncionario", AObrigatorio));
    c.push_back(col(&TStFuncionario::bonovo, "bonovo", AObrigatorio));
    c.push_back(col(&TStFuncionario::boalterar, "boalterar", AObrigatorio));
    c.push_back(col(&TStFuncionario::boexcluir, "boexcluir", AObrigatorio));
    c.push_back(col(&TStFuncionario::bogerarinfo, "bogerarinfo", AObrigatorio));
    c.push_back(col(&TStFuncionario::nucor, "nucor"));
    // The vector holds unique_ptr elements and cannot be copied, hence the move. The last argument
    // is a factory, through which generic code can create a record without knowing its type.
    return RecordMeta("stfuncionario", std::move(c), nullptr, [] { return std::make_unique<TStFuncionario>(); });
  }();
  return meta;
}

const RecordMeta& TFuncionarioBancario::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TFuncionarioBancario::cdfuncionariobancario, "cdfuncionariobancario", Pk));
    // Flags combine with a bitwise or. The foreign keys of a bank account are also mandatory,
    // unlike those of TFuncionario, which carry FK alone.
    c.push_back(col(&TFuncionarioBancario::cdfuncionario, "cdfuncionario", FK | AObrigatorio));
    c.push_back(col(&TFuncionarioBancario::cdbanco, "cdbanco", FK | AObrigatorio));
    c.push_back(col(&TFuncionarioBancario::cdtpconta, "cdtpconta", FK | AObrigatorio));
    c.push_back(col(&TFuncionarioBancario::nuagencia, "nuagencia", AObrigatorio));
    c.push_back(col(&TFuncionarioBancario::nuconta, "nuconta", AObrigatorio));
    return RecordMeta("funcionariobancario", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TFuncionarioBancario>(); });
  }();
  return meta;
}

// Filters by company as well as by employee, with both values bound as parameters. Ordering by the
// key gives the accounts the same sequence on each load.
bool TfuncionariobancarioList::Ler(std::int32_t acdfuncionario) {
  return LerSql("select * from funcionariobancario where cdempresa=:e and cdfuncionario=:f order by cdfuncionariobancario",
                {{"e", session().cdempresa()}, {"f", acdfuncionario}});
}

// A new persisted field needs both a member in the class and a line here: with the member alone
// the code compiles, but the column table knows nothing of it.
const RecordMeta& TFuncionario::Meta() {
  static const RecordMeta meta = [] {
    using F = TFuncionario;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&F::cdfuncionario, "cdfuncionario", Pk));
    // Apart from the key, the name is the only column flagged AObrigatorio in this table.
    c.push_back(col(&F::nmfuncionario, "nmfuncionario", AObrigatorio));
    c.push_back(col(&F::nucep, "nucep"));
    c.push_back(col(&F::dsendereco, "dsendereco"));
    c.push_back(col(&F::dsnumero, "dsnumero"));
    c.push_back(col(&F::dscomplemento, "dscomplemento"));
    c.push_back(col(&F::nmbairro, "nmbairro"));
    c.push_back(col(&F::nucxpostal, "nucxpostal"));
    c.push_back(col(&F::cduf, "cduf", FK));
    c.push_back(col(&F::cdmunicipio, "cdmunicipio", FK));
    c.push_back(col(&F::nufone1, "nufone1"));
    c.push_back(col(&F::nufone2, "nufone2"));
    c.push_back(col(&F::nufone3, "nufone3"));
    c.push_back(col(&F::nufax, "nufax"));
    c.push_back(col(&F::cdpais, "cdpais", FK));
    c.push_back(col(&F::nucpf, "nucpf"));
    c.push_back(col(&F::nuinss, "nuinss"));
    c.push_back(col(&F::nmmae, "nmmae"));
    c.push_back(col(&F::nmpai, "nmpai"));
    c.push_back(col(&F::nmconjuge, "nmconjuge"));
    c.push_back(col(&F::cdsexo, "cdsexo"));
    c.push_back(col(&F::cdestcivil, "cdestcivil"));
    c.push_back(col(&F::nuidentid, "nuidentid"));
    c.push_back(col(&F::dtnascimento, "dtnascimento"));
    c.push_back(col(&F::nutituloeleitor, "nutituloeleitor"));
    c.push_back(col(&F::nucracha, "nucracha"));
    c.push_back(col(&F::nucarteiratrabalho, "nucarteiratrabalho"));
    c.push_back(col(&F::cdtpcnh, "cdtpcnh", FK));
    c.push_back(col(&F::nucnh, "nucnh"));
    c.push_back(col(&F::dtvalidadecnh, "dtvalidadecnh"));
    c.push_back(col(&F::homepage, "homepage"));
    c.push_back(col(&F::email, "email"));
    // Only the status code is a column. The stfuncionario object that the class owns is not filled
    // through this table.
    c.push_back(col(&F::cdstfuncionario, "cdstfuncionario", FK));
    c.push_back(col(&F::cdfuncao, "cdfuncao", FK));
    c.push_back(col(&F::cdusuario, "cdusuario", FK));
    c.push_back(col(&F::cdescolaridade, "cdescolaridade", FK));
    c.push_back(col(&F::cdturno, "cdturno", FK));
    c.push_back(col(&F::cdsetor, "cdsetor", FK));
    c.push_back(col(&F::cdturma, "cdturma", FK));
    c.push_back(col(&F::nulivro, "nulivro"));
    c.push_back(col(&F::nupagina, "nupagina"));
    c.push_back(col(&F::cdcbo, "cdcbo", FK));
    // Holds the code of another employee, so a change of an employee's code has to reach this
    // column in the rows of the people supervised.
    c.push_back(col(&F::cdsupervisor, "cdsupervisor", FK));
    c.push_back(col(&F::boinsalubridade, "boinsalubridade"));
    c.push_back(col(&F::dtadmissao, "dtadmissao"));
    c.push_back(col(&F::dtdemissao, "dtdemissao"));
    c.push_back(col(&F::vlsalario, "vlsalario"));
    c.push_back(col(&F::prcomissao, "prcomissao"));
    c.push_back(col(&F::cdlocaltrabalho, "cdlocaltrabalho", FK));
    c.push_back(col(&F::vlsalariohora, "vlsalariohora"));
    c.push_back(col(&F::nucntcusto, "nucntcusto"));
    c.push_back(col(&F::cdcntcusto, "cdcntcusto", FK));
    c.push_back(col(&F::qtvaletransporte, "qtvaletransporte"));
    c.push_back(col(&F::vlvaletransporte, "vlvaletransporte"));
    c.push_back(col(&F::dsobservacao, "dsobservacao"));
    c.push_back(col(&F::boworkboxordserv, "boworkboxordserv"));
    c.push_back(col(&F::boworkboxresponsavel, "boworkboxresponsavel"));
    c.push_back(col(&F::boworkboxgerente, "boworkboxgerente"));
    c.push_back(col(&F::prcomissaovendedor, "prcomissaovendedor"));
    c.push_back(col(&F::prcomissaovendedorproduto, "prcomissaovendedorproduto"));
    c.push_back(col(&F::prcomissaovendedorservico, "prcomissaovendedorservico"));
    c.push_back(col(&F::prcomissaoatendente, "prcomissaoatendente"));
    c.push_back(col(&F::prcomissaoatendenteproduto, "prcomissaoatendenteproduto"));
    c.push_back(col(&F::prcomissaoatendenteservico, "prcomissaoatendenteservico"));
    c.push_back(col(&F::prcomissaotecnico, "prcomissaotecnico"));
    c.push_back(col(&F::prcomissaotecnicoproduto, "prcomissaotecnicoproduto"));
    c.push_back(col(&F::prcomissaotecnicoservico, "prcomissaotecnicoservico"));
    c.push_back(col(&F::cdequipamento, "cdequipamento", FK));
    c.push_back(col(&F::numatricula, "numatricula"));
    c.push_back(col(&F::nulivropagina, "nulivropagina"));
    c.push_back(col(&F::dtcadastro, "dtcadastro"));
    c.push_back(col(&F::nuseriecarteiratrabalho, "nuseriecarteiratrabalho"));
    c.push_back(col(&F::nureservista, "nureservista"));
    c.push_back(col(&F::dsemissaoidentid, "dsemissaoidentid"));
    c.push_back(col(&F::dtemissaoidentid, "dtemissaoidentid"));
    c.push_back(col(&F::tpcategoriacnh, "tpcategoriacnh"));
    c.push_back(col(&F::prcomissaoorcamento, "prcomissaoorcamento"));
    c.push_back(col(&F::prcomissaoorcamentoproduto, "prcomissaoorcamentoproduto"));
    c.push_back(col(&F::prcomissaoorcamentoservico, "prcomissaoorcamentoservico"));
    c.push_back(col(&F::qthoraextra, "qthoraextra"));
    return RecordMeta("funcionario", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TFuncionario>(); });
  }();
  return meta;
}

// Scans from the start and compares the code alone, not the company, so the first match wins if a
// code occurs twice.
int TfuncionarioList::Indice(std::int32_t cdfuncionario) const {
  for (int i = 0; i < Count(); ++i)
    if ((*this)[i].cdfuncionario == cdfuncionario) return i;
  return -1;
}

// With codes 4 and 9 in the list, asking for 9 returns 1 and loads nothing; asking for 12 loads
// that employee, adds it and returns 2.
int TfuncionarioList::IndiceNew(std::int32_t cdfuncionario) {
  if (const int i = Indice(cdfuncionario); i >= 0) return i;
  // The row is read into a temporary first, so a failed Select leaves no empty element in the
  // list.
  auto f = std::make_unique<TFuncionario>();
  if (!f->Select(session().cdempresa(), cdfuncionario)) return -1;
  // The returned position, Count() - 1, relies on New() adding its element at the end.
  TFuncionario* novo = New();
  novo->CopiarObjeto(*f);
  return Count() - 1;
}

// Calling Meta() here also builds the three column tables. The references handed over stay valid
// because each one refers to a function-local static. A further record type of this file has to be
// added to this list to be registered.
void registerFuncionarioRecords() {
  for (const RecordMeta* m : {&TStFuncionario::Meta(), &TFuncionarioBancario::Meta(), &TFuncionario::Meta()})
    registerRecord(*m);
}

}  // namespace orvane::masterdata
