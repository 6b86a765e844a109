/*
 * Describes the check lists of a production order as data and runs them all with one set of
 * dataset handlers. Checklists() gives, for each kind, a header table, its columns and its item
 * lists; the controller builds a header query and one query per item list from it and links them
 * to the order's dataset. Saving follows the dependency: inserting a header first posts a new
 * order, inserting an item first posts its header, and posting a new header calls criarItens,
 * which fills the lists from their question tables. Handlers keep pointers into the sets, so these
 * must stay in place while the queries live.
 */
#include "production/orders/controller/checklist.h"

#include <memory>

#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "ui/record/classe/registro.h"

namespace orvane::production {

namespace db = platform::db;
using persistence::session;

namespace {

// Answer columns shared by both hydraulic lists; a third value, where there is one, names the
// table the answer code belongs to. Checklists() copies these vectors on its first call, so it
// must not be called while another unit's globals are still being initialised, when they could be
// empty.
const std::vector<ColunaChecklist> kRespostaAcabamento = {{"cdrespostaacamento", "Resposta", "respostaacamento"},
                                                         {"boconfere", "Confere?", nullptr},
                                                         {"dtconfere", "Data", nullptr},
                                                         {"dsobservacao", "Observação", nullptr}};
const std::vector<ColunaChecklist> kRespostaAtende = {{"cdrespostaatende", "Resposta", "respostaatende"},
                                                     {"boconfere", "Confere?", nullptr},
                                                     {"dtconfere", "Data", nullptr},
                                                     {"dsobservacao", "Observação", nullptr}};

// Puts the question in front of the answer columns, so lists that differ only in their question
// can share the answers. With a type, the order is number, question, type, answers: itopinspecaoe
// gets five columns. Without a number, as for opinspecaofacessorio, the question comes first and
// only two columns result.
std::vector<ColunaChecklist> comPergunta(const char* pergunta, std::vector<ColunaChecklist> respostas,
                                         bool sequencia = true, const char* tipo = nullptr) {
  std::vector<ColunaChecklist> c;
  // The number has to be the first column, because the constructor looks at the first one to
  // decide whether the items are sorted by NUSEQUENCIA.
  if (sequencia) c.push_back({"nusequencia", "Nº", nullptr});
  c.push_back({pergunta, "Pergunta", nullptr});
  if (tipo) c.push_back({tipo, "Tipo Pergunta", nullptr});
  for (const auto& r : respostas) c.push_back(r);
  return c;
}

}  // namespace

// The controller keeps pointers to these entries, which is sound because the list is static and
// const. Key names are derived from table names, so a new kind needs a header table whose key is
// "cd" plus its name, and item tables that follow the same pattern and also carry the header's
// key.
const std::vector<KindChecklist>& Checklists() {
  // A question query feeds its item list by column name, so its result columns must be named like
  // the item columns they fill. A null query marks a list typed by hand, such as "Avaria". Where
  // two lists share a question table, the sequence number divides it without gap or overlap: in
  // "Linha Leve" question 25 falls under "Montagem Hidraúlica" and 26 under "Montagem Mesa"; in
  // "Montagem" the split lies between 33 and 34.
  static const std::vector<KindChecklist> k = {
      {"boopacabamento",
       "opacabamento",
       "Acabamento",
       {{"cdfuncionarioservico", "Responsável Serviço", nullptr}, {"dtinicio", "Data Início", nullptr},
        {"hrinicio", "Hora Início", nullptr}, {"dttermino", "Data Término", nullptr},
        {"hrtermino", "Hora Término", nullptr}, {"dtmanutencao", "Data Manutenção", nullptr},
        {"cdfuncionariomanutencao", "Responsável Manutenção", nullptr}, {"dtinspecao", "Data Inspeção", nullptr},
        {"cdfuncionarioinspecao", "Inspetor", nullptr}, {"boliberado", "Liberado", nullptr}},
       {{"itopacabamento", "Acabamento",
         "SELECT NUSEQUENCIA, CDPERGUNTAACABAMENTO, NMPERGUNTAACABAMENTO FROM PERGUNTAACABAMENTO ORDER BY NUSEQUENCIA",
         comPergunta("nmperguntaacabamento",
                     {{"cdrespostaacamento", "Resposta", "respostaacamento"}, {"bocofere", "Confere?", nullptr},
                      {"dtconfere", "Data", nullptr}, {"dsobservacao", "Observação", nullptr}})}}},
      {"boopchecklist",
       "opchecklist",
       "Check List",
       {{"cdmarca", "Marca", nullptr}, {"cdmodelo", "Modelo", nullptr}, {"nuplaca", "Placa", nullptr},
        {"numarcha", "Marcha", nullptr}, {"nuano", "Ano", nullptr}, {"nuserie", "Série", nullptr},
        {"cdfuncionariomarcha", "Montador Marcha", nullptr}, {"dtentrada", "Data Entrada", nullptr},
        {"hrentrada", "Hora Entrada", nullptr}, {"cdfuncionarioentrada", "Funcionário Entrada", nullptr},
        {"nmresponsavelentrada", "Responsável Entrada", nullptr}, {"nurgentrada", "RG Entrada", nullptr},
        {"dtsaida", "Data Saída", nullptr}, {"hrsaida", "Hora Saída", nullptr},
        {"cdfuncionariosaida", "Funcionário Saída", nullptr}, {"nmresponsavelsaida", "Responsável Saída", nullptr},
        {"nurgsaida", "RG Saída", nullptr}},
       {{"itopchecklist", "Check List",
         "SELECT NUSEQUENCIA, CDTPPERGUNTACHECKLIST, NMTPPERGUNTACHECKLIST FROM TPPERGUNTACHECKLIST ORDER BY "
         "NUSEQUENCIA",
         comPergunta("nmtpperguntachecklist", {{"dsresposta", "Resposta", nullptr}})},
        {"itopchecklistavaria", "Avaria", nullptr,
         {{"nusequencia", "Nº", nullptr}, {"dsresposta", "Descrição da Avaria", nullptr}}}}},
      {"boophidraulica",
       "ophidraulica",
       "Check List Hidráulica",
       {{"nuserie", "Série", nullptr}, {"cdmarca", "Marca", nullptr}, {"cdmodelo", "Modelo", nullptr},
        {"dsmct", "MCT", nullptr}, {"dsmot", "MOT", nullptr}, {"dsnst", "NST", nullptr}, {"dsmcr", "MCR", nullptr},
        {"dsmor", "MOR", nullptr}, {"dsnsr", "NSR", nullptr},
        {"cdfuncionariot", "Responsável Tomada de Força", nullptr}, {"dtiniciot", "Início Tomada de Força", nullptr},
        {"hriniciot", "Hora Início Tomada de Força", nullptr}, {"dtterminot", "Término Tomada de Força", nullptr},
        {"hrterminot", "Hora Término Tomada de Força", nullptr}, {"dtinspecaot", "Inspeção Tomada de Força", nullptr},
        {"cdfuncionarioti", "Inspetor Tomada de Força", nullptr}, {"boliberadot", "Liberado Tomada de Força", nullptr},
        {"dtmanutencaot", "Manutenção Tomada de Força", nullptr},
        {"cdfuncionariotm", "Responsável Manutenção Tomada de Força", nullptr},
        {"cdfuncionarioc", "Responsável Comando", nullptr}, {"dtinicioc", "Início Comando", nullptr},
        {"hrinicioc", "Hora Início Comando", nullptr}, {"dtterminoc", "Término Comando", nullptr},
        {"hrterminoc", "Hora Término Comando", nullptr}, {"dtinspecaoc", "Inspeção Comando", nullptr},
        {"cdfuncionarioci", "Inspetor Comando", nullptr}, {"boliberadoc", "Liberado Comando", nullptr},
        {"dtmanutencaoc", "Manutenção Comando", nullptr}, {"cdfuncionariocm", "Responsável Manutenção Comando", nullptr}},
       {{"itophidraulicat", "Tomada de Força e Bomba",
         "SELECT NUSEQUENCIA, CDPERGUNTAHIDRAULICAT, NMPERGUNTAHIDRAULICAT FROM PERGUNTAHIDRAULICAT ORDER BY "
         "NUSEQUENCIA",
         comPergunta("nmperguntahidraulicat", kRespostaAcabamento)},
        {"itophidraulicac", "Comando e Mangueiras",
         "SELECT NUSEQUENCIA, CDPERGUNTAHIDRAULICAC, NMPERGUNTAHIDRAULICAC FROM PERGUNTAHIDRAULICAC ORDER BY "
         "NUSEQUENCIA",
         comPergunta("nmperguntahidraulicac", kRespostaAcabamento)}}},
      {"booplinhaleve",
       "oplinhaleve",
       "Linha Leve",
       {{"nuregistro", "Registro", nullptr}, {"cdfuncionariohidraulica", "Responsável Hidráulica", nullptr},
        {"dtiniciohidraulica", "Início Hidráulica", nullptr}, {"hriniciohidraulica", "Hora Início Hidráulica", nullptr},
        {"dtterminohidraulica", "Término Hidráulica", nullptr},
        {"hrterminohidraulica", "Hora Término Hidráulica", nullptr},
        {"dtinspecaohidraulica", "Inspeção Hidráulica", nullptr},
        {"cdfuncionarioinspecaoh", "Inspetor Hidráulica", nullptr},
        {"boliberadoinspecaohidraulica", "Liberado Hidráulica", nullptr},
        {"dtmanutencaohidraulica", "Manutenção Hidráulica", nullptr},
        {"cdfuncionariomanutencaoh", "Responsável Manutenção Hidráulica", nullptr},
        {"cdfuncionariomesa", "Responsável Mesa", nullptr}, {"dtiniciomesa", "Início Mesa", nullptr},
        {"hriniciomesa", "Hora Início Mesa", nullptr}, {"dtterminomesa", "Término Mesa", nullptr},
        {"hrterminomesa", "Hora Término Mesa", nullptr}, {"dtinspecaomesa", "Inspeção Mesa", nullptr},
        {"cdfuncionarioinspecaom", "Inspetor Mesa", nullptr}, {"boliberadoinspecaomesa", "Liberado Mesa", nullptr},
        {"dtmanutencaomesa", "Manutenção Mesa", nullptr},
        {"cdfuncionariomanutencaom", "Responsável Manutenção Mesa", nullptr}},
       {{"itoplinhaleve", "Montagem Hidraúlica",
         "SELECT NUSEQUENCIA, CDTPPERGUNTALLEVE, NMTPPERGUNTALLEVE FROM TPPERGUNTALLEVE WHERE NUSEQUENCIA<26 ORDER BY "
         "NUSEQUENCIA",
         comPergunta("nmtpperguntalleve", kRespostaAtende)},
        {"itoplinhaleve1", "Montagem Mesa",
         "SELECT NUSEQUENCIA, CDTPPERGUNTALLEVE, NMTPPERGUNTALLEVE FROM TPPERGUNTALLEVE WHERE NUSEQUENCIA>25 ORDER BY "
         "NUSEQUENCIA",
         comPergunta("nmtpperguntalleve", kRespostaAtende)},
        {"itoplinhalevepiston", "Pistons",
         "SELECT CDTPPERGUNTAPISTON, NMTPPERGUNTAPISTON FROM TPPERGUNTAPISTON ORDER BY CDTPPERGUNTAPISTON",
         comPergunta("nmtpperguntapiston", {{"boniwaf", "NIWAF", nullptr}, {"bomaqhidrau", "MAQHIDRAU", nullptr}},
                     false)}}},
      {"boopmontagem",
       "opmontagem",
       "Montagem",
       {{"nuregistro", "Registro", nullptr}, {"cdfuncionariosolda", "Responsável Solda", nullptr},
        {"dtiniciosolda", "Início Solda", nullptr}, {"hriniciosolda", "Hora Início Solda", nullptr},
        {"dtterminosolda", "Término Solda", nullptr}, {"hrterminosolda", "Hora Término Solda", nullptr},
        {"dtinspecaosolda", "Inspeção Solda", nullptr}, {"cdfuncionarioinspecaos", "Inspetor Solda", nullptr},
        {"boliberadosolda", "Liberado Solda", nullptr}, {"dtmanutencaosolda", "Manutenção Solda", nullptr},
        {"cdfuncionariomanutencaos", "Responsável Manutenção Solda", nullptr},
        {"cdfuncionariomesa", "Responsável Mesa", nullptr}, {"dtiniciomesa", "Início Mesa", nullptr},
        {"hriniciomesa", "Hora Início Mesa", nullptr}, {"dtterminomesa", "Término Mesa", nullptr},
        {"hrterminomesa", "Hora Término Mesa", nullptr}, {"dtinspecaomesa", "Inspeção Mesa", nullptr},
        {"cdfuncionarioinspecaom", "Inspetor Mesa", nullptr}, {"boliberadomesa", "Liberado Mesa", nullptr},
        {"dtmanutencaomesa", "Manutenção Mesa", nullptr},
        {"cdfuncionariomanutencaom", "Responsável Manutenção Mesa", nullptr}},
       {{"itopmontagem", "Solda",
         "SELECT NUSEQUENCIA, CDPERGUNTAMONTAGEM, NMPERGUNTAMONTAGEM FROM PERGUNTAMONTAGEM WHERE NUSEQUENCIA<34 ORDER BY "
         "NUSEQUENCIA",
         comPergunta("nmperguntamontagem", kRespostaAtende)},
        {"itopmontagem1", "Montagem Mesa",
         "SELECT NUSEQUENCIA, CDPERGUNTAMONTAGEM, NMPERGUNTAMONTAGEM FROM PERGUNTAMONTAGEM WHERE NUSEQUENCIA>33 ORDER BY "
         "NUSEQUENCIA",
         comPergunta("nmperguntamontagem", kRespostaAtende)}}},
      {"boopinspecaoe",
       "opinspecaoe",
       "Inspeção Entrada",
       {{"dtentrega", "Entrega", nullptr}, {"cdfuncionario", "Inspetor", nullptr}},
       {{"itopinspecaoe", "Inspeção Entrada",
         "SELECT P.NUSEQUENCIA, P.CDPERGUNTAINSPECAOE, P.NMPERGUNTAINSPECAOE, T.NMTPPERGUNTAINSPECAOE FROM "
         "PERGUNTAINSPECAOE P LEFT JOIN TPPERGUNTAINSPECAOE T ON T.CDTPPERGUNTAINSPECAOE=P.CDTPPERGUNTAINSPECAOE "
         "ORDER BY P.NUSEQUENCIA",
         comPergunta("nmperguntainspecaoe",
                     {{"cdopresposta", "Resposta", "opresposta"}, {"dsobservacao", "Observação", nullptr}}, true,
                     "nmtpperguntainspecaoe")}}},
      {"boopinspecaof",
       "opinspecaof",
       "Inspeção Final",
       {{"dtentrega", "Entrega", nullptr}, {"cdfuncionario", "Inspetor", nullptr}},
       {{"itopinspecaof", "Check List",
         "SELECT P.NUSEQUENCIA, P.CDPERGUNTAINSPECAOF, P.NMPERGUNTAINSPECAOF, T.NMTPPERGUNTAINSPECAOF FROM "
         "PERGUNTAINSPECAOF P LEFT JOIN TPPERGUNTAINSPECAOF T ON T.CDTPPERGUNTAINSPECAOF=P.CDTPPERGUNTAINSPECAOF "
         "ORDER BY P.CDPERGUNTAINSPECAOF",
         comPergunta("nmperguntainspecaof", {{"cdoprespostaf", "Resposta", "oprespostaf"}}, true,
                     "nmtpperguntainspecaof")},
        {"opinspecaofacessorio", "Acessórios", "SELECT CDOPACESSORIO, NMOPACESSORIO FROM OPACESSORIO ORDER BY CDOPACESSORIO",
         comPergunta("nmopacessorio", {{"dsresposta", "Resposta", nullptr}}, false)},
        {"opinspecaofavaria", "Avaria", nullptr,
         {{"nusequencia", "Nº", nullptr}, {"dsresposta", "Descrição da Avaria", nullptr}}}}},
  };
  return k;
}

// Works in two passes: the first creates the queries of every kind, the second attaches the
// handlers. The order's dataset is held by reference and used by the handlers, so it must outlive
// this object.
TControllerChecklists::TControllerChecklists(db::Connection& con, db::Query& ordem) : ordem_(ordem) {
  for (const KindChecklist& k : Checklists()) {
    Conjunto c;
    c.kind = &k;
    // The lower-case name serves for field names and the code generator, the upper-case one for
    // the SQL text.
    const std::string h = k.tabela, H = core::upperAscii(h);
    c.cabecalho = std::make_unique<db::Query>(con);
    // An order can have several headers of one kind, listed by key. The parameters get no value
    // here: they are named after fields of the order, to which setMaster links the query.
    c.cabecalho->setSql("SELECT * FROM " + H + " WHERE CDEMPRESA=:CDEMPRESA AND CDORDPRODUCAO=:CDORDPRODUCAO ORDER BY CD" +
                        H);
    c.cabecalho->setUpdateTable(h);
    c.cabecalho->setMaster(&ordem_);
    for (const ItensChecklist& it : k.itens) {
      const std::string I = core::upperAscii(it.tabela);
      auto q = std::make_unique<db::Query>(con);
      // The items of every header of the order, so rows typed under a new
      // header stay while the headers move.
      q->setSql("SELECT I.* FROM " + I + " I JOIN " + H + " C ON C.CD" + H + "=I.CD" + H +
                " WHERE C.CDEMPRESA=:CDEMPRESA AND C.CDORDPRODUCAO=:CDORDPRODUCAO ORDER BY I.CD" + H + ", " +
                (std::string(it.colunas.front().campo) == "nusequencia" ? "I.NUSEQUENCIA, " : "") + "I.CD" + I);
      // The query joins two tables, so the one that receives the changes has to be named.
      q->setUpdateTable(it.tabela);
      // The master is the order, not the header, which is why the handlers below take the header's
      // key from the header query themselves.
      q->setMaster(&ordem_);
      c.itens.push_back(std::move(q));
    }
    conjuntos_.push_back(std::move(c));
  }
  // A separate loop, because the handlers capture the address of each Conjunto and adding further
  // sets to the container could move the earlier ones.
  for (Conjunto& c : conjuntos_) {
    Conjunto* pc = &c;
    const std::string h = c.kind->tabela;
    // A header refers to its order by key, so an order still being inserted is written first and
    // then put back into edit for the user to go on. An order in any other state needs nothing.
    c.cabecalho->beforeInsert = [this](db::Dataset&) {
      if (ordem_.state() != db::Dataset::State::Insert) return;
      ordem_.post();
      ordem_.edit();
    };
    // Gives the new header its own generated key, the session's company and the key of the order.
    // The order is already stored by then, as beforeInsert ran first.
    c.cabecalho->onNewRecord = [this, h](db::Dataset& d) {
      d.field("cdempresa").setInt64(session().cdempresa());
      d.field("cd" + h).setInt64(persistence::TGerar::GerarCodigo(h));
      d.field("cdordproducao").setValue(ordem_.field("cdordproducao").value());
      ui::TRegistro::set_insert(d);
    };
    // A header just inserted gets its items once it is posted (the items post
    // their header first in any case).
    auto novo = std::make_shared<bool>(false);
    // Whether the row is new can be told only before the post, as the dataset has left its insert
    // state by afterPost. The flag carries the answer across, and it is shared because both
    // handlers outlive this loop. It is set at each post, so one from an earlier post does not
    // linger.
    c.cabecalho->beforePost = [novo](db::Dataset& d) {
      *novo = d.state() == db::Dataset::State::Insert;
      ui::TRegistro::set_update(d);
    };
    // Only the first post of a header fills its lists; later edits of the header leave the answers
    // given so far alone.
    c.cabecalho->afterPost = [this, pc, novo](db::Dataset&) {
      if (!*novo) return;
      *novo = false;
      criarItens(*pc);
    };
    for (std::size_t i = 0; i < c.itens.size(); ++i) {
      db::Query& q = *c.itens[i];
      const std::string tabela = c.kind->itens[i].tabela;
      // An item needs a stored header. If the header is new, posting it runs criarItens, which
      // appends to these same lists before the user's own row is started; those inner appends find
      // the header no longer in edit and go straight on.
      q.beforeInsert = [pc](db::Dataset&) {
        if (pc->cabecalho->editing()) pc->cabecalho->post();
      };
      // The key comes from the header the user is on. The query holds items of all the order's
      // headers, so its own rows could not tell which one is meant.
      q.onNewRecord = [pc, h, tabela](db::Dataset& d) {
        d.field("cd" + tabela).setInt64(persistence::TGerar::GerarCodigo(tabela));
        d.field("cd" + h).setValue(pc->cabecalho->field("cd" + h).value());
        ui::TRegistro::set_insert(d);
      };
      q.beforePost = [](db::Dataset& d) { ui::TRegistro::set_update(d); };
    }
  }
}

// Defined here, where db::Query is a complete type, as deleting the owned queries requires.
TControllerChecklists::~TControllerChecklists() = default;

// Finds a set by the header table's name, in lower case as in Checklists(); an unknown name gives
// nullptr. The set still belongs to the controller.
TControllerChecklists::Conjunto* TControllerChecklists::conjunto(const std::string& tabela) {
  for (Conjunto& c : conjuntos_)
    if (c.kind->tabela == tabela) return &c;
  return nullptr;
}

// All headers come before all items, so a caller that goes through the list in order reaches each
// header ahead of the rows that depend on it. The queries stay owned by the controller.
std::vector<db::Query*> TControllerChecklists::datasets() {
  std::vector<db::Query*> out;
  for (Conjunto& c : conjuntos_) out.push_back(c.cabecalho.get());
  for (Conjunto& c : conjuntos_)
    for (auto& q : c.itens) out.push_back(q.get());
  return out;
}

// Rebuilds the question rows of the current header, list by list. It relies on the header being
// stored and current, since both the deletion and the new rows use its key.
void TControllerChecklists::criarItens(Conjunto& c) {
  const std::string h = c.kind->tabela;
  const std::int64_t cabecalho = c.cabecalho->field("cd" + h).asInt64();
  for (std::size_t i = 0; i < c.itens.size(); ++i) {
    const ItensChecklist& it = c.kind->itens[i];
    // A list without questions keeps the rows the user typed.
    if (!it.perguntas) continue;
    db::Query& q = *c.itens[i];
    // The items shown for this header give way to the questions' rows.
    for (q.first(); !q.eof();) {
      if (q.field("cd" + h).asInt64() == cabecalho)
        q.deleteRecord();
      else
        q.next();
    }
    db::Query p(session().confire());
    p.setSql(it.perguntas);
    p.open();
    for (p.first(); !p.eof(); p.next()) {
      // Appending runs the item handlers, so the row has its own key and the header's before the
      // question's values are copied in.
      q.append();
      // Copies by name whatever the item table also has, such as NUSEQUENCIA into nusequencia, and
      // skips the rest. The row holds its own copy of these values, so a later change to the
      // question does not alter it.
      for (int f = 0; f < p.fieldCount(); ++f) {
        const std::string nome = core::lowerAscii(p.fieldDef(f).name);
        if (q.hasField(nome)) q.field(nome).setValue(p.field(f).value());
      }
      q.post();
    }
    // Returns to the first row, as the appends left the cursor on the last question.
    q.first();
  }
}

}  // namespace orvane::production
