/*
 * Keeps the balance of equipment units, checks patrimony numbers, lays out an equipment's
 * description as rich text and works out when its next revision falls. Balance moves run as one
 * guarded UPDATE in the caller's transaction, while the full recalculation opens and commits its
 * own. The description is built by splitting a stored layout into lines and replacing its markers
 * with values read from the equipment record. The two Instalar methods and `novoHook` connect
 * these rules to other layers through function objects, which have to be set before the features
 * that call them are used.
 */
#include "services/equipment/model/equipamento.h"

#include <algorithm>
#include <variant>

#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/text.h"
#include "masterdata/equipment/orm/equipamento.h"
#include "messaging/email/classe/rtf.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "services/orders/model/ordserv.h"
#include "services/rental/controller/transacao.h"
#include "ui/dialogs/controller/dlttabela.h"

namespace orvane::services {

namespace db = platform::db;
using persistence::TGetSQL;

namespace {



// Relies on the naming rule that table "cor" has the columns `cdcor` and `nmcor`. The table word
// is joined into the SQL text, so it has to be a fixed word from the code, as in valorCampo; code
// 0 means no reference and skips the query.
std::string nomeDe(const std::string& tabela, std::int32_t codigo) {
  if (codigo == 0) return {};
  return TGetSQL::getStr("select nm" + tabela + " from " + tabela + " where cdempresa = :e and cd" + tabela + " = :c",
                         {{"e", empresaSessao()}, {"c", codigo}});
}

// Month comes first, and the single quotes are part of the text returned. An empty date gives an
// empty text, so the marker that asked for it counts as having no value.
std::string dataMDY(core::Date d) {
  if (d.isEmpty()) return {};
  const auto c = d.civil();
  char buf[16];
  std::snprintf(buf, sizeof buf, "'%02d/%02d/%04d'", c.month, c.day, c.year);
  return buf;
}

// The equipment's data a layout field names; empty for an unknown field.
std::string valorCampo(const std::string& campo, const masterdata::TEquipamento& e) {
  if (campo == "equipamento.numero_serie") return e.nuserie;
  if (campo == "equipamento.dt_fab") return dataMDY(e.dtfabricacao);
  if (campo == "equipamento.cd_fab") return e.cdfabricacao;
  if (campo == "equipamento.numero_patrimonio") return e.nupatrimonio;
  if (campo == "equipamento.numero_ano") return e.nuano;
  if (campo == "tipoequipamento.nome") return e.tpequipamento.nmtpequipamento;
  if (campo == "modelo.nome") return nomeDe("modelo", e.cdmodelo);
  if (campo == "marca.nome") return nomeDe("marca", e.cdmarca);
  if (campo == "tpvoltagem.nome") return nomeDe("tpvoltagem", e.cdtpvoltagem);
  if (campo == "cor.nome") return nomeDe("cor", e.cdcor);
  if (campo == "equipamento.nuportariainmetro") return e.nuportariainmetro;
  if (campo == "equipamento.nuinventario") return e.nuinventario;
  if (campo == "equipamento.nmequipamento") return e.nmequipamento;
  if (campo == "equipamento.nuplaca") return e.nuplaca;
  return {};
}

// "<name(A,NN)>" → the value cut and padded to the width by the alignment.
std::string valorDoMarcador(const std::string& marcador, const masterdata::TEquipamento& e) {
  // In "<cor.nome(E,10)>" the name runs from after "<" to "(", the alignment is the one character
  // after "(", the separator after it is skipped unread, and the width is what stands before the
  // last ")". A marker too short for that, or with no digits or a non-digit in the width, yields
  // an empty text.
  const std::size_t abre = marcador.find('(');
  const std::size_t fecha = marcador.rfind(')');
  if (abre == std::string::npos || fecha == std::string::npos || fecha < abre + 3) return {};
  const std::string nome = marcador.substr(1, abre - 1);
  const std::string alinhamento(1, marcador[abre + 1]);
  const std::string digitos = marcador.substr(abre + 3, fecha - abre - 3);
  if (digitos.empty()) return {};
  const std::string valor = valorCampo(nome, e);
  // The value is trimmed once laid out, so a width beyond its length only
  // pads with blanks that go again: a typed width of any size stays bounded.
  std::size_t largura = 0;
  for (char ch : digitos) {
    if (ch < '0' || ch > '9') return {};
    // Accumulation stops once the width exceeds the value's length, which also prevents overflow.
    // For a 5-character value, "10" gives 10 and "999999" stops at 9, both cut to 5 below; "03"
    // gives 3 and shortens the value. Later characters are still checked to be digits.
    if (largura <= valor.size()) largura = largura * 10 + static_cast<std::size_t>(ch - '0');
  }
  if (valor.empty()) return {};
  return app::TXStr::FormatarTexto(valor, alinhamento, static_cast<int>(std::min(largura, valor.size())), " ");
}

std::string aparar(const std::string& s) {
  const std::size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  const std::size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

}  // namespace

bool TModelEquipamento::AtualizarSaldo(std::int32_t cdequipamento) {
  db::Transaction tr(persistence::session().confire());
  masterdata::TEquipamento e;
  // Leaving here drops the transaction without a commit; nothing has been written yet.
  if (!e.Select(tr, empresaSessao(), cdequipamento)) return false;
  // The units out are the sum of the balances of the rental items, so units already returned no
  // longer count. With 10 units and items still holding 2 and 1, the balance becomes 7, whatever
  // it was before.
  const std::int64_t fora = inteiroDe(
      tr.scalar("select coalesce(sum(qtsaldo), 0) from itlocacao where cdempresa = :e and cdequipamento = :c",
                {{"e", empresaSessao()}, {"c", cdequipamento}}));
  e.qtsaldo = static_cast<std::int32_t>(e.qtitem - fora);
  e.Update(true);
  tr.execute(e.SQLUpdate(), e.AllParams());
  tr.commit();
  return true;
}

bool TModelEquipamento::ExistePatrimonioRepetidoEmpresa(const std::string& cdequipamento,
                                                        const std::string& nupatrimonio) {
  // A code not yet given (an equipment being inserted) excludes none.
  std::int64_t codigo = 0;
  // Anything but plain digits leaves the code at 0, and `cdequipamento <> 0` then compares against
  // the company's other equipment without leaving one out. The digit check also keeps parseInt64
  // from seeing a malformed text.
  if (!cdequipamento.empty() && cdequipamento.find_first_not_of("0123456789") == std::string::npos)
    codigo = core::parseInt64(cdequipamento);
  return TGetSQL::getInt("select count(*) from equipamento where cdempresa = :e and bopertenceempresa = 'S' and "
                         "cdequipamento <> :c and nupatrimonio = :p",
                         {{"e", empresaSessao()}, {"c", codigo}, {"p", nupatrimonio}}) > 0;
}

bool TModelEquipamento::ExisteSaldoLocacaoEquipamento(std::int32_t cdequipamento, std::int32_t quantidade) {
  // Opens a read-only transaction of its own; a caller already inside one uses the overload below,
  // so the check sees that caller's uncommitted moves.
  db::Transaction tr(persistence::session().confire(), db::Transaction::Mode::ReadOnly);
  const bool existe = ExisteSaldoLocacaoEquipamento(tr, cdequipamento, quantidade);
  tr.commit();
  return existe;
}

bool TModelEquipamento::ExisteSaldoLocacaoEquipamento(db::Transaction& tr, std::int32_t cdequipamento,
                                                      std::int32_t quantidade) {
  return Saldo(tr, cdequipamento) >= quantidade;
}

std::int32_t TModelEquipamento::Saldo(db::Transaction& tr, std::int32_t cdequipamento) {
  return static_cast<std::int32_t>(
      inteiroDe(tr.scalar("select coalesce(qtsaldo, 0) from equipamento where cdempresa = :e and cdequipamento = :c",
                        {{"e", empresaSessao()}, {"c", cdequipamento}})));
}

bool TModelEquipamento::MoverSaldo(db::Transaction& tr, std::int32_t cdequipamento, std::int32_t delta,
                                   const std::string& mensagemSemSaldo) {
  if (cdequipamento == 0) return false;
  // A move of nothing writes nothing and takes no row lock; it still answers whether the equipment
  // exists, as a real move does.
  if (delta == 0)
    return inteiroDe(tr.scalar("select count(*) from equipamento where cdempresa = :e and cdequipamento = :c",
                             {{"e", empresaSessao()}, {"c", cdequipamento}})) > 0;
  // The row lock of the update orders concurrent moves of one equipment; the
  // guard reads the balance the update itself sees.
  const std::string guarda = delta < 0 && !mensagemSemSaldo.empty() ? " and qtsaldo + :d >= 0" : "";
  // The new balance is computed by the database from the stored one, so two workstations moving
  // the same equipment add up instead of overwriting each other. The guard joins the WHERE clause
  // only for an outgoing move with a message: taking 3 from a balance of 2 gives −1, matches no
  // row and changes nothing.
  const std::int64_t n = tr.execute("update equipamento set qtsaldo = coalesce(qtsaldo, 0) + :d where cdempresa = :e "
                                    "and cdequipamento = :c" + guarda,
                                    {{"d", delta}, {"e", empresaSessao()}, {"c", cdequipamento}});
  if (n > 0) return true;
  // The count of changed rows can come back as 0 for a row another
  // workstation changed while this one waited for it: the row read again
  // tells a missing equipment, a balance short of the move, or a conflict the
  // caller's transaction runs again.
  const core::Value saldo = tr.scalar("select coalesce(qtsaldo, 0) from equipamento where cdempresa = :e and "
                                      "cdequipamento = :c",
                                      {{"e", empresaSessao()}, {"c", cdequipamento}});
  // The coalesce turns a null balance into 0, so a null here can only mean that no row was found.
  if (core::isNull(saldo)) return false;
  // Repeats the guard's arithmetic on the value read again: 2 − 3 is below 0, so the caller's
  // message is raised. A null balance also fails the guard in SQL, since null plus a number is
  // null, and arrives here as 0. When the balance would have covered the move, the conflict below
  // is raised instead.
  if (!guarda.empty() && inteiroDe(saldo) + delta < 0) throw core::ValidationError(mensagemSemSaldo);
  throw db::DbError(db::DbErrorKind::LockConflict, 0,
                    "O saldo do equipamento " + std::to_string(cdequipamento) + " está sendo movido em outra estação.");
}

TModelEquipamento::NovoFn& TModelEquipamento::novoHook() {
  // A function-local static exists from the first call on, so the hook can be installed during
  // start-up regardless of the order in which other globals are built.
  static NovoFn hook;
  return hook;
}

std::int32_t TModelEquipamento::Novo(const std::string& cdcliente, const std::string& nuserie,
                                     const std::string& cdcor, const std::string& cdmodelo,
                                     const std::string& cdmarca, const std::string& cdtpequipamento,
                                     const std::string& nupatrimonio) {
  // Without an installed form the answer is the same 0 as for a cancelled one, so callers need no
  // separate case.
  if (!novoHook()) return 0;
  return novoHook()(cdcliente, nuserie, cdcor, cdmodelo, cdmarca, cdtpequipamento, nupatrimonio);
}

bool TModelEquipamento::setrce(std::int32_t cdequipamento, const std::string& tabela, messaging::DocumentoRtf& editor,
                               std::int32_t cdtp) {
  editor.paragrafos.clear();
  if (cdequipamento == 0 || cdtp == 0) return false;
  // The table word becomes part of table and column names, which cannot be bound as parameters;
  // anything but an identifier is rejected as a programming error, not as a message for the user.
  if (!core::isSqlIdentifier(tabela)) throw std::invalid_argument("setrce: table word " + tabela);
  const std::string layout =
      TGetSQL::getStr("select dslayoutequipamento from tp" + tabela + " where cdempresa = :e and cdtp" + tabela + " = :t",
                      {{"e", empresaSessao()}, {"t", cdtp}});
  // Tested before the equipment is looked up, so a type without a layout gives true and an empty
  // editor whatever the equipment code.
  if (layout.empty()) return true;
  masterdata::TEquipamento e;
  if (!e.Select(empresaSessao(), cdequipamento)) return false;
  // The type's name is a possible layout field, and it is read from this nested record, which is
  // loaded here separately.
  if (e.cdtpequipamento != 0) e.tpequipamento.Select(empresaSessao(), e.cdtpequipamento);

  messaging::FormatoTexto preto;
  preto.temCor = true;
  preto.cor = 0x000000;
  messaging::FormatoTexto azul;
  azul.temCor = true;
  azul.cor = 0x0000FF;

  std::vector<std::string> linhas;
  std::string atual;
  for (char ch : layout) {
    // Carriage returns are dropped and line feeds split, so both line-ending styles give the same
    // paragraphs. The text after the last line feed always counts as a line: "A\nB" gives two, and
    // "A\n" gives "A" and an empty one.
    if (ch == '\r') continue;
    if (ch == '\n') {
      linhas.push_back(atual);
      atual.clear();
    } else {
      atual += ch;
    }
  }
  linhas.push_back(atual);

  std::string pendente;  // literal text waiting for a field with a value
  for (const std::string& linha : linhas) {
    messaging::Paragrafo p;
    std::size_t i = 0;
    while (i < linha.size()) {
      if (linha[i] == '<') {
        const std::size_t fim = linha.find('>', i);
        if (fim != std::string::npos) {
          const std::string valor = aparar(valorDoMarcador(linha.substr(i, fim - i + 1), e));
          // A caption is written only together with its value. For "Série:
          // <equipamento.numero_serie(E,20)>" a serial number of 4711 gives "Série: " in black and
          // "4711" in blue; without one, neither appears.
          if (!valor.empty()) {
            if (!pendente.empty()) p.trechos.push_back({pendente, preto});
            p.trechos.push_back({valor, azul});
          }
          // Cleared whether or not the field had a value, so the caption of an empty field does
          // not slip in front of the next one. Text after a line's last marker stays in `pendente`
          // and goes before the first filled field of a later line.
          pendente.clear();
          i = fim + 1;
          continue;
        }
      }
      // A "<" with no ">" after it on the line lands here too and is kept as ordinary text.
      pendente += linha[i];
      ++i;
    }
    editor.paragrafos.push_back(std::move(p));
  }
  return true;
}

void TModelEquipamento::InstalarNotaRica() {
  // Rich notes are parsed, extended by one paragraph and written again, because text appended
  // after the RTF would fall outside the document. Plain notes get the line after a CR LF.
  masterdata::TEquipamento::juntarNota() = [](const std::string& notas, const std::string& linha) {
    if (!messaging::ehRtf(notas)) return notas + "\r\n" + linha;
    messaging::DocumentoRtf doc = messaging::lerRtf(notas);
    messaging::Paragrafo p;
    p.trechos.push_back({linha, {}});
    doc.paragrafos.push_back(std::move(p));
    return messaging::escreverRtf(doc);
  };
}

std::vector<std::string> TModelEquipamento::RevisaoKmHorimetro(LeituraKmHorimetro& l) {
  db::Query q(session().confire());
  q.setSql("select qtkmrevisao, qthorimetrorevisao, qtkmgatilho, qthorimetrogatilho from equipamento where "
           "cdempresa=:e and cdequipamento=:q");
  q.setParam("e", session().cdempresa());
  q.setParam("q", l.cdequipamento);
  q.open();
  // A missing equipment or a null column counts as 0: no interval is added to the last reading,
  // and a trigger of 0 stays silent.
  auto valor = [&q](const char* c) { return q.isEmpty() || q.field(c).isNull() ? 0.0 : q.field(c).asDouble(); };
  l.nukmrevisao = TModelOrdserv::NuKmFinal(l.cdequipamento, l.dtcontato) + valor("qtkmrevisao");
  l.nuhorimetrorevisao = TModelOrdserv::NuHorimetroFinal(l.cdequipamento, l.dtcontato) + valor("qthorimetrorevisao");
  std::vector<std::string> avisos;
  const double gatilhoKm = valor("qtkmgatilho"), gatilhoHoras = valor("qthorimetrogatilho");
  // The warning starts the trigger's distance before the revision. With a last final reading of
  // 40000 and an interval of 10000 the revision falls at 50000; a trigger of 500 and a reading of
  // 49600 reach 50100 and warn, while 49400 does not. Hours follow the same rule below, so one
  // reading can give two warnings.
  if (gatilhoKm > 0 && gatilhoKm + l.nukmatual >= l.nukmrevisao)
    avisos.push_back("Veiculo proximo a ser revisado.\rPróxima revisão ser efetuada em " +
                     core::formatDouble(l.nukmrevisao, ',') + " KM.");
  if (gatilhoHoras > 0 && gatilhoHoras + l.nuhorimetroatual >= l.nuhorimetrorevisao)
    avisos.push_back("Veiculo proximo a ser revisado.\rPróxima revisão ser efetuada em " +
                     core::formatDouble(l.nuhorimetrorevisao, ',') + " Horas.");
  return avisos;
}

void TModelEquipamento::InstalarRevisaoKmHorimetro() {
  // The editor has its own reading structure, so the inputs are copied over, the rule runs, and
  // the two computed revision readings are copied back. A field added to either structure has to
  // be carried across here by hand.
  ui::servicosDltTabela().RevisaoKmHorimetro = [](ui::ServicosDltTabela::LeituraKmHorimetro& leitura) {
    LeituraKmHorimetro l;
    l.cdequipamento = static_cast<std::int32_t>(leitura.cdequipamento);
    l.dtcontato = leitura.dtcontato;
    l.nukmatual = leitura.nukmatual;
    l.nuhorimetroatual = leitura.nuhorimetroatual;
    std::vector<std::string> avisos = RevisaoKmHorimetro(l);
    leitura.nukmrevisao = l.nukmrevisao;
    leitura.nuhorimetrorevisao = l.nuhorimetrorevisao;
    return avisos;
  };
}

}  // namespace orvane::services
