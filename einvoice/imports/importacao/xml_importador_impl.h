#pragma once
// The state of one import run (xml_importador.h), shared by its sources:
// xml_importador.cpp the document and its header, xml_importador_itens.cpp the
// items and products, xml_importador_partes.cpp the parties and the carrier,
// xml_importador_gravar.cpp the writing.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/datetime.h"
#include "core/interaction.h"
#include "dfe/nfe/model/nfe.h"
#include "einvoice/imports/importacao/xml_importador.h"
#include "finance/titles/receivables/orm/duplicata.h"
#include "invoicing/invoices/orm/itsaida.h"
#include "invoicing/invoices/orm/saida.h"
#include "invoicing/series/orm/serie_list.h"
#include "invoicing/types/orm/tpsaida.h"
#include "masterdata/customers/orm/cliente.h"
#include "session/reference/orm/tabelas.h"
#include "session/reference/orm/uf.h"
#include "masterdata/suppliers/orm/fornecedor.h"

namespace orvane::stock {
class TProduto;
}

namespace orvane::einvoice {

// One document of the run with every row it writes. The codes of new rows are
// given when the run writes (0 until then).
struct DocumentoImportado {
  std::string arquivo;
  std::string chave;
  std::int64_t nusaida = 0;
  bool novo = true;
  std::unique_ptr<invoicing::TSaida> saida;
  std::vector<std::unique_ptr<invoicing::TITSaida>> itensNovos, itensAlterados;
  std::vector<std::int32_t> itensExcluidos;
  std::vector<std::unique_ptr<finance::TDuplicata>> titulosNovos, titulosAlterados;
  std::vector<std::int32_t> titulosExcluidos;
  // The XML row: a new one of its kind, or the text of a stored row replaced.
  std::string xml;
  std::int32_t cdtpsaidaxml = 1;
  bool novoXml = true;
  std::int32_t cdsaidaxml = 0;
  // The parties the document's invoice names, when the run creates them.
  masterdata::TCliente* clienteNovo = nullptr;
  masterdata::TFornecedor* fornecedorNovo = nullptr;
  bool gravado = false;
};

struct NFeXmlImporter::Estado {
  OpcoesImportacaoXML opcoes;
  core::Progress* progresso = nullptr;
  core::DateTime agora;
  std::int64_t empresa = 0;
  std::int32_t usuario = 0;
  std::int32_t computador = 0;
  std::string cnpjEmpresa;  // digits
  std::int32_t estiloTitulo = 0;
  std::int32_t statusClienteNovo = 0;
  std::int32_t statusFornecedorNovo = 0;
  std::vector<std::string> erros;
  std::vector<std::unique_ptr<DocumentoImportado>> documentos;
  std::set<std::string> chaves;  // the access keys already queued
  std::int32_t ultimaSaida = 0;

  // ---- lookups, read once
  std::set<std::int32_t> cfops;
  bool cfopsLidos = false;
  invoicing::TserieList series;
  std::map<std::int32_t, std::unique_ptr<invoicing::TtpsaidaList>> tiposPorSerie;
  std::unique_ptr<invoicing::TtpsaidaList> tiposEmpresa;
  masterdata::TunidadeList unidades;
  bool unidadesLidas = false;
  masterdata::TufList ufs;
  // Municipality codes by state and name as the parties store names.
  std::unordered_map<std::string, std::int32_t> municipios;
  bool referenciasLidas = false;
  // The ICMS base modalities: the table's key of each document code, read once.
  std::map<std::int32_t, std::int32_t> modalidadesBC;
  bool modalidadesLidas = false;
  std::int32_t modalidadeBC(std::int32_t codigoDoDocumento);

  // ---- parties met or created in the run
  std::vector<std::unique_ptr<masterdata::TCliente>> clientes;      // met (read) or created
  std::vector<std::unique_ptr<masterdata::TFornecedor>> fornecedores;
  std::vector<masterdata::TCliente*> clientesNovos;
  std::vector<masterdata::TFornecedor*> fornecedoresNovos;
  std::set<std::int64_t> transportadoras;  // carriers known to exist

  // ---- products: the code of each typed code met, and the run's products
  std::unordered_map<std::string, std::int32_t> produtoPorAlternativo, produtoPorFornecedor;
  std::set<std::int32_t> produtosExistentes;
  bool catalogoCarregado = false;

  explicit Estado(OpcoesImportacaoXML o);

  // ---- xml_importador.cpp
  bool importar(DocumentoCarregado& documento, const std::string& arquivo);
  bool verificar(const dfe::nfe::TNFe& n, const std::string& arquivo);
  void passo(const std::string& texto);
  std::int32_t serieDoDocumento(const dfe::nfe::TNFe& n, bool& passar);
  invoicing::TtpsaidaList& tiposDaSerie(std::int32_t cdserie);
  std::int32_t tipoDoDocumento(const dfe::nfe::TNFe& n, std::int32_t cdserie);
  const invoicing::TTpSaida* tipo(std::int32_t cdserie, std::int32_t cdtpsaida);
  void preencherCabecalho(const dfe::nfe::TNFe& n, invoicing::TSaida& s, const invoicing::TTpSaida* tipo);
  // The instalments of the document (model 55: its dup entries; model 65: its
  // payments, in the folder always, otherwise only with dup entries too).
  void montarTitulos(const dfe::nfe::TNFe& n, const invoicing::TSaida& s, std::size_t i,
                     finance::TDuplicata& d) const;
  std::size_t quantidadeTitulos(const dfe::nfe::TNFe& n) const;
  void atualizar(const dfe::nfe::TNFe& n, DocumentoImportado& doc);
  void carimbarInclusao(persistence::TRegistroBase& r) const;
  void carimbarAlteracao(persistence::TRegistroBase& r) const;

  // ---- xml_importador_itens.cpp
  void preencherItem(const dfe::nfe::TDetCollectionItem& det, invoicing::TITSaida& it, std::int64_t nusaida);
  std::int32_t produto(const dfe::nfe::TProd& prod, const dfe::nfe::TImposto& imposto, std::int64_t nusaida);
  std::int32_t criarProduto(const dfe::nfe::TProd& prod, const dfe::nfe::TImposto& imposto, const std::string& k,
                            std::int64_t nusaida);
  void carregarCatalogo();
  // Items of the document over the stored items of an invoice by position.
  void itensPorPosicao(const dfe::nfe::TNFe& n, invoicing::TSaida& s, DocumentoImportado& doc, bool stored);

  // ---- xml_importador_partes.cpp
  void lerReferencias();
  std::int32_t municipio(std::int32_t cduf, const std::string& nome);
  void parte(const dfe::nfe::TNFe& n, invoicing::TSaida& s, const invoicing::TTpSaida* tipo,
             DocumentoImportado& doc);
  void transportadora(const dfe::nfe::TNFe& n, invoicing::TSaida& s);

  // ---- xml_importador_gravar.cpp
  int gravar();
};

// A new product from an item of a document: name without accents, the unit
// of the item's name (created when missing), fiscal class, EAN, IPI framing,
// CEST, origin, ICMS situation and the defaults of a new product; the code
// and the alternative code are the caller's.
void preencherProdutoDoItem(stock::TProduto& p, const dfe::nfe::TProd& prod, const dfe::nfe::TImposto& imposto,
                            masterdata::TunidadeList& unidades);

// The digits of a text.
std::string digitosDe(const std::string& s);
// A name as the parties store it: without accents, upper-cased.
std::string nomeCadastro(const std::string& s);
// "00000-000" from the CEP digits (zero-padded to eight).
std::string cepFormatado(int cep);
std::string cnpjFormatado(const std::string& digitos);
std::string cpfFormatado(const std::string& digitos);
// The typed code of an item without its leading zeros, and whether it is a
// standard code (digits only, at most nine).
std::string semZerosAEsquerda(const std::string& s);
bool codigoPadrao(const std::string& k);

}  // namespace orvane::einvoice
