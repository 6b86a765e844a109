#pragma once
// The ABRASF 2.0x families of the second group as their municipalities publish them, for
// the local ABRASF 2 service: each family's city of the test table, its provider class,
// the city parameters and the operations, forms and answers the service expects.
#include <string>
#include <vector>

#include "dfe/nfse/model/nfse.h"
#include "tests/support/abrasf2_service.h"

namespace orvane::testnfse {

using orvane::dfe::nfse::TNFSe;

struct Grupo2 {
  const char* nome;
  int cidade;
  const char* provedor;
  const char* versao;
  const char* classe;
  const char* params;
  bool substitui;
  testkit::TabelaAbrasf2 (*tabela)();  // what the municipality publishes
  const char* soapAction = "";  // the city table's SoapAction of homologation
  bool semNamespace = false;    // the messages travel without the layout's namespace
  void (*ajustarRps)(TNFSe&) = nullptr;  // what the family's RPS needs besides the common ones
  bool cancela = true;  // the family cancels
  bool lote = true;     // the family sends batches
  const char* nsMensagens = "http://www.abrasf.org.br/nfse.xsd";  // the messages' namespace
  bool megasoft = false;  // MegaSoft's reduced RPS in its own schema ("nfse_v01.xsd")
  bool elotech = false;   // EloTech's RPS (its values group and service items), schema "nfse_v2_03.xsd"
  // The messages in several namespaces (Giss): the city's package holds one schema per
  // request document beside the types', the service checks every RPS against the types one.
  bool variosNamespaces = false;
  const char* xsd = "nfse.xsd";  // the schema file of the family's messages
  bool consultaRps = true;       // the family queries by RPS
  const char* nameSpace = "";    // the city table's NameSpace of both environments
  const char* xmlNameSpace = nullptr;  // set: the city table's XMLNameSpace, the namespace of the family's schema
  bool schemaDaCidade = false;         // the family's schema in a folder of the city's code
  bool idTexto = false;  // the Id attributes any text, as the layout's own schema has them (not xs:ID)
  // The city's package is Tecnos's: one schema per message, the RPS in its wrappers.
  bool schemasTecnos = false;
  // fintelISS 2.02's declaration: one Servico per item in "ListaServicos", the totals in
  // "ValoresServico"; the NFS-e read back carries the items.
  bool listaServicos = false;
  // The NFS-e series the family's cancellation must name (empty: none asked).
  const char* serieNfse = "";
};

// The homologation namespace of Fisco's service.
extern const char* const kNsFiscoHom;
// eReceita's homologation namespace and action base.
extern const char* const kNsEReceitaHom;
extern const char* const kAcaoEReceitaHom;
// The namespace of Mitra's messages and service; the city namespace of NotaInteligente.
extern const char* const kNsMitra;
extern const char* const kNsNotaInteligente;
// DeISS's city namespace (its SoapAction: this and "#").
extern const char* const kNsDeISS;
// ISSe's city SoapAction of homologation: its "ws" namespace and action base.
extern const char* const kNsISSe;
// Etherium 2.04's city NameSpace.
extern const char* const kNsEtherium;
// Libre's city NameSpace.
extern const char* const kNsLibre;

const std::vector<Grupo2>& grupo2();
// The families of the third group, on the same rows.
const std::vector<Grupo2>& grupo3();
// The two groups, the third's rows after the second's.
const std::vector<Grupo2>& familiasSoap();
const Grupo2& familiaGrupo2(const std::string& nome);

}  // namespace orvane::testnfse
