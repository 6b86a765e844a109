/*
 * Maps the settings rows of the electronic documents to their database tables. Each Meta() builds
 * a list of columns, pairing a data member with a column name, and wraps it with the table's name,
 * the base class's description and a function that makes an empty object. A description is built
 * on the first call and the same object is returned from then on. registerEinvoiceRecords in
 * registros.cpp calls these methods to register the records. Each table has a single key column:
 * the company, or the municipality for the NFS-e cities.
 */
#include "einvoice/settings/orm/empresa_dfe.h"

namespace orvane::einvoice {

using namespace persistence;
using masterdata::colSegredo;

// The function-local static makes the result lasting: the lambda runs on the first call only, C++
// guards that first run between threads, and the reference stays valid until the program ends.
// Building on demand also frees the description from the order in which source files are
// initialised, since the base class's description is fetched by a call too.
const RecordMeta& TEmpresaNFE::Meta() {
  static const RecordMeta meta = [] {
    // Columns held by unique_ptr can only be moved, so the list is filled by push_back and then
    // handed over whole with std::move; c must not be used after that.
    std::vector<std::unique_ptr<Column>> c;
    // Pk marks the company's code as the key, hence one row per company. The pointer to member
    // tells col the value's type and where it lives in the object; the text names the column in
    // the table.
    c.push_back(col(&TEmpresaNFE::cdempresa, "cdempresa", Pk));
    c.push_back(col(&TEmpresaNFE::cdversaodfnfe, "cdversaodfnfe"));
    c.push_back(col(&TEmpresaNFE::cdformaemissaonfe, "cdformaemissaonfe"));
    c.push_back(col(&TEmpresaNFE::cdformaemissaonfce, "cdformaemissaonfce"));
    c.push_back(col(&TEmpresaNFE::cdnfeforcargerartagrejeicao938, "cdnfeforcargerartagrejeicao938"));
    c.push_back(col(&TEmpresaNFE::bosalvar, "bosalvar"));
    c.push_back(col(&TEmpresaNFE::bopastamensal, "bopastamensal"));
    c.push_back(col(&TEmpresaNFE::boaddliteral, "boaddliteral"));
    c.push_back(col(&TEmpresaNFE::boemissaopathnfe, "boemissaopathnfe"));
    c.push_back(col(&TEmpresaNFE::bosalvarpathevento, "bosalvarpathevento"));
    c.push_back(col(&TEmpresaNFE::bosepararporcnpj, "bosepararporcnpj"));
    c.push_back(col(&TEmpresaNFE::bosepararpormodelo, "bosepararpormodelo"));
    c.push_back(col(&TEmpresaNFE::dspathinu, "dspathinu"));
    c.push_back(col(&TEmpresaNFE::dspathdpec, "dspathdpec"));
    c.push_back(col(&TEmpresaNFE::dspathnfe, "dspathnfe"));
    c.push_back(col(&TEmpresaNFE::dspathevento, "dspathevento"));
    c.push_back(col(&TEmpresaNFE::dspathschemas, "dspathschemas"));
    c.push_back(col(&TEmpresaNFE::dspathsalvar, "dspathsalvar"));
    c.push_back(col(&TEmpresaNFE::boexibirtottribitem, "boexibirtottribitem"));
    // The member is a masterdata::TSegredo and not a plain string, so it takes colSegredo, as does
    // the next one. The settings page shows both in masked boxes.
    c.push_back(colSegredo(&TEmpresaNFE::dsidtoken, "dsidtoken"));
    c.push_back(colSegredo(&TEmpresaNFE::dstoken, "dstoken"));
    c.push_back(col(&TEmpresaNFE::boatualizarxml, "boatualizarxml"));
    c.push_back(col(&TEmpresaNFE::boexibirerroschema, "boexibirerroschema"));
    c.push_back(col(&TEmpresaNFE::boretiraacentos, "boretiraacentos"));
    c.push_back(col(&TEmpresaNFE::dsformatoalerta, "dsformatoalerta"));
    c.push_back(col(&TEmpresaNFE::dscontingencia, "dscontingencia"));
    c.push_back(col(&TEmpresaNFE::bosalvarnfe, "bosalvarnfe"));
    // The field table in settings/view/zazi.cpp has no entry for this column, so that page neither
    // shows it nor assigns it when it copies its fields back.
    c.push_back(col(&TEmpresaNFE::bounidade2tributavel, "bounidade2tributavel"));
    c.push_back(col(&TEmpresaNFE::qtmargemesquerda, "qtmargemesquerda"));
    c.push_back(col(&TEmpresaNFE::qtmargemdireita, "qtmargemdireita"));
    c.push_back(col(&TEmpresaNFE::qtmargeminferior, "qtmargeminferior"));
    c.push_back(col(&TEmpresaNFE::qtmargemsuperior, "qtmargemsuperior"));
    // The factory lets code that knows only this description create the object. A new row starts
    // from the member initializers in the header: codes and margins at 0, texts empty.
    return RecordMeta("empresanfe", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<TEmpresaNFE>(); });
  }();
  return meta;
}

// The row is edited on two pages of the settings dialog: the printing type and the report files on
// page NFE, the logo on page Logomarca. Both must go on addressing this same row.
const RecordMeta& TEmpresaDanfe::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TEmpresaDanfe::cdempresa, "cdempresa", Pk));
    c.push_back(col(&TEmpresaDanfe::cdtpimpressaodanfe, "cdtpimpressaodanfe"));
    c.push_back(col(&TEmpresaDanfe::dspathlogomarca, "dspathlogomarca"));
    c.push_back(col(&TEmpresaDanfe::dspathdanfe, "dspathdanfe"));
    c.push_back(col(&TEmpresaDanfe::dspathdanfenfce, "dspathdanfenfce"));
    // The settings page edits the column of this name in the MDF-e row only, so a change made
    // there does not reach this one.
    c.push_back(col(&TEmpresaDanfe::cdtpimpressaodamfe, "cdtpimpressaodamfe"));
    return RecordMeta("empresadanfe", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<TEmpresaDanfe>(); });
  }();
  return meta;
}

// Many column names repeat those of empresanfe, such as bosalvar and dspathinu, but they are
// separate values: the pointer to member names the class and the text at the end names the table,
// so a change for CT-e leaves the NF-e row alone.
const RecordMeta& TEmpresaCTE::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TEmpresaCTE::cdempresa, "cdempresa", Pk));
    c.push_back(col(&TEmpresaCTE::cdformaemissaocte, "cdformaemissaocte"));
    c.push_back(col(&TEmpresaCTE::cdversaodfcte, "cdversaodfcte"));
    c.push_back(col(&TEmpresaCTE::bosalvar, "bosalvar"));
    c.push_back(col(&TEmpresaCTE::bopastamensal, "bopastamensal"));
    c.push_back(col(&TEmpresaCTE::boaddliteral, "boaddliteral"));
    c.push_back(col(&TEmpresaCTE::boemissaopathcte, "boemissaopathcte"));
    c.push_back(col(&TEmpresaCTE::bosepararporcnpj, "bosepararporcnpj"));
    c.push_back(col(&TEmpresaCTE::bosepararpormodelo, "bosepararpormodelo"));
    c.push_back(col(&TEmpresaCTE::dspathinu, "dspathinu"));
    c.push_back(col(&TEmpresaCTE::dspathcte, "dspathcte"));
    c.push_back(col(&TEmpresaCTE::dspathevento, "dspathevento"));
    c.push_back(col(&TEmpresaCTE::dspathschemas, "dspathschemas"));
    c.push_back(col(&TEmpresaCTE::dspathsalvar, "dspathsalvar"));
    c.push_back(col(&TEmpresaCTE::boexibirerroschema, "boexibirerroschema"));
    c.push_back(col(&TEmpresaCTE::boretiraacentos, "boretiraacentos"));
    c.push_back(col(&TEmpresaCTE::dsformatoalerta, "dsformatoalerta"));
    c.push_back(col(&TEmpresaCTE::bosalvarcte, "bosalvarcte"));
    // The number is the position of the choice in the page's list "Retrato|Paisagem": the first
    // item stores 0, the second 1. Reordering those items would change what the rows already
    // stored mean.
    c.push_back(col(&TEmpresaCTE::cddacte, "cddacte"));
    c.push_back(col(&TEmpresaCTE::dspathcancelar, "dspathcancelar"));
    c.push_back(col(&TEmpresaCTE::qtmargemesquerda, "qtmargemesquerda"));
    c.push_back(col(&TEmpresaCTE::qtmargemdireita, "qtmargemdireita"));
    c.push_back(col(&TEmpresaCTE::qtmargeminferior, "qtmargeminferior"));
    c.push_back(col(&TEmpresaCTE::qtmargemsuperior, "qtmargemsuperior"));
    return RecordMeta("empresacte", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<TEmpresaCTE>(); });
  }();
  return meta;
}

// Unlike the CT-e row, this one has no bosepararpormodelo, dspathinu or dspathcancelar; a page
// field that named one of them for MDF-e would have no column here to go to.
const RecordMeta& TEmpresaMDFE::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TEmpresaMDFE::cdempresa, "cdempresa", Pk));
    c.push_back(col(&TEmpresaMDFE::cdformaemissaomdfe, "cdformaemissaomdfe"));
    c.push_back(col(&TEmpresaMDFE::cdversaodfmdfe, "cdversaodfmdfe"));
    c.push_back(col(&TEmpresaMDFE::cdtpimpressaodamfe, "cdtpimpressaodamfe"));
    c.push_back(col(&TEmpresaMDFE::bosalvar, "bosalvar"));
    c.push_back(col(&TEmpresaMDFE::bopastamensal, "bopastamensal"));
    c.push_back(col(&TEmpresaMDFE::boaddliteral, "boaddliteral"));
    c.push_back(col(&TEmpresaMDFE::boemissaopathmdfe, "boemissaopathmdfe"));
    c.push_back(col(&TEmpresaMDFE::bosepararporcnpj, "bosepararporcnpj"));
    c.push_back(col(&TEmpresaMDFE::dspathmdfe, "dspathmdfe"));
    c.push_back(col(&TEmpresaMDFE::dspathevento, "dspathevento"));
    c.push_back(col(&TEmpresaMDFE::dspathschemas, "dspathschemas"));
    c.push_back(col(&TEmpresaMDFE::dspathsalvar, "dspathsalvar"));
    c.push_back(col(&TEmpresaMDFE::boexibirerroschema, "boexibirerroschema"));
    c.push_back(col(&TEmpresaMDFE::boretiraacentos, "boretiraacentos"));
    c.push_back(col(&TEmpresaMDFE::dsformatoalerta, "dsformatoalerta"));
    c.push_back(col(&TEmpresaMDFE::bosalvarmdfe, "bosalvarmdfe"));
    c.push_back(col(&TEmpresaMDFE::qtmargemesquerda, "qtmargemesquerda"));
    c.push_back(col(&TEmpresaMDFE::qtmargemdireita, "qtmargemdireita"));
    c.push_back(col(&TEmpresaMDFE::qtmargeminferior, "qtmargeminferior"));
    c.push_back(col(&TEmpresaMDFE::qtmargemsuperior, "qtmargemsuperior"));
    return RecordMeta("empresamdfe", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<TEmpresaMDFE>(); });
  }();
  return meta;
}

// This table has spellings of its own: pathschemas, pathsalvar and boretiraracento stand where the
// other rows say dspathschemas, dspathsalvar and boretiraacentos. Code that picks a column by its
// text must use the spelling of the row at hand; the default schemas folder in Tfrmsetzazi::copiar
// tests for dspathschemas and so does not apply here.
const RecordMeta& TEmpresaNFSE::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TEmpresaNFSE::cdempresa, "cdempresa", Pk));
    // Has the same name as a column of empresanfe but is this row's own value; the page names its
    // list cbxcdformaemissaonfenfse to keep the two controls apart.
    c.push_back(col(&TEmpresaNFSE::cdformaemissaonfe, "cdformaemissaonfe"));
    c.push_back(col(&TEmpresaNFSE::nmprefeitura, "nmprefeitura"));
    c.push_back(col(&TEmpresaNFSE::logomarcaprefeitura, "logomarcaprefeitura"));
    c.push_back(col(&TEmpresaNFSE::userweb, "userweb"));
    c.push_back(colSegredo(&TEmpresaNFSE::senhaweb, "senhaweb"));
    c.push_back(colSegredo(&TEmpresaNFSE::webfrasesecr, "webfrasesecr"));
    // Has no field in the page's table; the page's option "Salvar Arquivos de Envio e Resposta"
    // for NFS-e writes bogeralsalvar.
    c.push_back(col(&TEmpresaNFSE::bosalvarenvioresposta, "bosalvarenvioresposta"));
    c.push_back(col(&TEmpresaNFSE::boadicionarliteral, "boadicionarliteral"));
    c.push_back(col(&TEmpresaNFSE::boemissaopathnfse, "boemissaopathnfse"));
    c.push_back(col(&TEmpresaNFSE::bosepararpormes, "bosepararpormes"));
    c.push_back(col(&TEmpresaNFSE::bosepararporcnpj, "bosepararporcnpj"));
    c.push_back(col(&TEmpresaNFSE::pathger, "pathger"));
    c.push_back(col(&TEmpresaNFSE::pathschemas, "pathschemas"));
    c.push_back(col(&TEmpresaNFSE::bonomelongonfse, "bonomelongonfse"));
    c.push_back(col(&TEmpresaNFSE::pathcan, "pathcan"));
    c.push_back(col(&TEmpresaNFSE::pathsalvar, "pathsalvar"));
    c.push_back(col(&TEmpresaNFSE::boarquivosalvar, "boarquivosalvar"));
    c.push_back(col(&TEmpresaNFSE::bogeralsalvar, "bogeralsalvar"));
    c.push_back(col(&TEmpresaNFSE::pathprestlogo, "pathprestlogo"));
    c.push_back(col(&TEmpresaNFSE::pathpdf, "pathpdf"));
    c.push_back(col(&TEmpresaNFSE::boretiraracento, "boretiraracento"));
    c.push_back(col(&TEmpresaNFSE::dsformatoalerta, "dsformatoalerta"));
    c.push_back(col(&TEmpresaNFSE::nucnpjprefeitura, "nucnpjprefeitura"));
    c.push_back(col(&TEmpresaNFSE::boexibirerroschema, "boexibirerroschema"));
    c.push_back(col(&TEmpresaNFSE::bomontarpathschema, "bomontarpathschema"));
    c.push_back(col(&TEmpresaNFSE::boconsultaaposcancelar, "boconsultaaposcancelar"));
    c.push_back(col(&TEmpresaNFSE::boconsultaloteaposenvio, "boconsultaloteaposenvio"));
    c.push_back(col(&TEmpresaNFSE::patharquivodanfse, "patharquivodanfse"));
    // With senhaweb and webfrasesecr, these two keys make four secret columns in this row, each
    // backed by a TSegredo member.
    c.push_back(colSegredo(&TEmpresaNFSE::webchaveacesso, "webchaveacesso"));
    c.push_back(colSegredo(&TEmpresaNFSE::webchaveautoriz, "webchaveautoriz"));
    return RecordMeta("empresanfse", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<TEmpresaNFSE>(); });
  }();
  return meta;
}

// Keyed by municipality and not by company, so companies of the same municipality share one row: a
// change made for one of them holds for the others.
const RecordMeta& TNFSeCidade::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TNFSeCidade::cdmunicipio, "cdmunicipio", Pk));
    c.push_back(col(&TNFSeCidade::nmprovedor, "nmprovedor"));
    c.push_back(col(&TNFSeCidade::dsversao, "dsversao"));
    c.push_back(col(&TNFSeCidade::dsurlproducao, "dsurlproducao"));
    c.push_back(col(&TNFSeCidade::dsurlhomologacao, "dsurlhomologacao"));
    c.push_back(col(&TNFSeCidade::dsnamespaceproducao, "dsnamespaceproducao"));
    c.push_back(col(&TNFSeCidade::dsnamespacehomologacao, "dsnamespacehomologacao"));
    c.push_back(col(&TNFSeCidade::dsparams, "dsparams"));
    return RecordMeta("nfsecidade", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<TNFSeCidade>(); });
  }();
  return meta;
}

// The three codes after the key are chosen from code tables on page Averbação. They start at 0,
// which those lists show as their blank item, and a list left blank keeps the code already stored.
const RecordMeta& TEmpresaAverbacao::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TEmpresaAverbacao::cdempresa, "cdempresa", Pk));
    c.push_back(col(&TEmpresaAverbacao::cdtpdocumentoaverbacao, "cdtpdocumentoaverbacao"));
    c.push_back(col(&TEmpresaAverbacao::cdformaemissaoane, "cdformaemissaoane"));
    c.push_back(col(&TEmpresaAverbacao::cdseguradoraaverbacao, "cdseguradoraaverbacao"));
    c.push_back(col(&TEmpresaAverbacao::nmusuarioatm, "nmusuarioatm"));
    // Of the three ATM access fields only the password is a secret column; the user and the code
    // are plain texts and appear as such on the page.
    c.push_back(colSegredo(&TEmpresaAverbacao::dssenhaatm, "dssenhaatm"));
    c.push_back(col(&TEmpresaAverbacao::nucodigoatm, "nucodigoatm"));
    c.push_back(col(&TEmpresaAverbacao::boretiraacentos, "boretiraacentos"));
    c.push_back(col(&TEmpresaAverbacao::dsformatoalerta, "dsformatoalerta"));
    c.push_back(col(&TEmpresaAverbacao::bosalvar, "bosalvar"));
    c.push_back(col(&TEmpresaAverbacao::dspathschemas, "dspathschemas"));
    c.push_back(col(&TEmpresaAverbacao::dspathsalvar, "dspathsalvar"));
    c.push_back(col(&TEmpresaAverbacao::dspathane, "dspathane"));
    c.push_back(col(&TEmpresaAverbacao::bopastamensal, "bopastamensal"));
    c.push_back(col(&TEmpresaAverbacao::boaddliteral, "boaddliteral"));
    c.push_back(col(&TEmpresaAverbacao::boemissaopathane, "boemissaopathane"));
    c.push_back(col(&TEmpresaAverbacao::bosepararporcnpj, "bosepararporcnpj"));
    c.push_back(col(&TEmpresaAverbacao::bosepararpormodelo, "bosepararpormodelo"));
    c.push_back(col(&TEmpresaAverbacao::boatualizarxml, "boatualizarxml"));
    c.push_back(col(&TEmpresaAverbacao::boexibirerroschema, "boexibirerroschema"));
    c.push_back(col(&TEmpresaAverbacao::bosalvarenvioresposta, "bosalvarenvioresposta"));
    return RecordMeta("empresaaverbacao", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<TEmpresaAverbacao>(); });
  }();
  return meta;
}

}  // namespace orvane::einvoice
