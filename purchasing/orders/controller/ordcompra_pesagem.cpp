/*
 * Records a weighed container as an item of a purchase order. Confirming checks the data, takes
 * the net weight as the item's quantity and asks the person about unusual weights. The insert then
 * joins the open order of the same type, supplier, date and given carriers, or creates one, and
 * numbers the container within it. All of that is one transaction, repeated from the start on a
 * conflict. The codes left in the object afterwards are what the label request uses.
 */
#include "purchasing/orders/controller/ordcompra_pesagem.h"

#include "core/errors.h"
#include "core/interaction.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/errors.h"
#include "platform/db/retry.h"

#include <chrono>
#include "purchasing/quotations/orm/gravacao.h"

namespace orvane::purchasing {

namespace db = platform::db;
using core::ValidationError;
using persistence::session;
using persistence::TGerar;

// Zero is accepted here, so that a weight can be cleared or not yet taken; confirming is what
// refuses it.
void TOrdcompraPesagem::setPsbruto(double v) {
  if (v < 0) throw ValidationError("Peso bruto não pode ser negativo.", "psbruto");
  psbruto_ = v;
}

void TOrdcompraPesagem::setPstara(double v) {
  if (v < 0) throw ValidationError("Peso tara não pode ser negativo.", "pstara");
  pstara_ = v;
}

// Confirms the weights already set through the setters.
bool TOrdcompraPesagem::Confirmar() { return Confirmar(psbruto_, pstara_); }

// Checks run in order and the first failure is thrown with the name of its field. Nothing in the
// object changes until they have passed and the person has agreed, so a refusal returns false with
// the earlier weights intact.
bool TOrdcompraPesagem::Confirmar(double bruto, double tara) {
  if (cdproduto == 0) throw ValidationError("Código do produto é um campo obrigatório.", "cdproduto");
  if (dtemissao.isEmpty()) throw ValidationError("Data de emissão é um campo obrigatório.", "dtemissao");
  // One carrier code is enough, either the supplier acting as carrier or the carrier proper; both
  // may be given.
  if (cdfornecedortransportadora == 0 && cdtransportadorafornecedor == 0)
    throw ValidationError("Código do transportadora é um campo obrigatório.", "cdtransportadora");
  if (cdfornecedor == 0) throw ValidationError("Código do fornecedor é um campo obrigatório.", "cdfornecedor");
  if (cdtpitordcompra == 0) throw ValidationError("Tipo de Lote é um campo obrigatório.", "cdtpitordcompra");
  if (tara < 0) throw ValidationError("Peso Tara não pode ser negativo.", "pstara");
  if (tara == 0) throw ValidationError("Peso Tara não pode ser zero.", "pstara");
  if (bruto < tara) throw ValidationError("Peso Tara não pode ser maior do que o Peso Bruto.", "pstara");
  if (bruto < 0) throw ValidationError("Peso bruto não pode ser negativo.", "psbruto");
  if (bruto == 0) throw ValidationError("Peso bruto não pode ser zero.", "psbruto");
  const double liquido = bruto - tara;
  // Net weights from 270 to 330, both included, pass without a question. 320 gross less 20 tare is
  // 300 and goes straight on; 350 less 15 is 335 and asks first.
  if ((liquido < 270 || liquido > 330) && !session().interaction().confirm("Confirma a pesagem?")) return false;
  // The insert takes its weights and quantity from the members, not from arguments, so all three
  // must be set before it is called.
  setPsbruto(bruto);
  setPstara(tara);
  qtitem = liquido;
  if (cdproduto == 0) throw ValidationError("Código do Produto é um campo obrigatório.", "cdproduto");
  if (dtemissao.isEmpty()) throw ValidationError("Data de emissão é um campo obrigatório.", "dtemissao");
  return Inserir();
}

bool TOrdcompraPesagem::Inserir() {
  if (pstara_ == 0) throw ValidationError("Peso Tara zerado.", "pstara");
  if (pstara_ < 0) throw ValidationError("Peso Tara negativo.", "pstara");
  if (psbruto_ == 0) throw ValidationError("Peso bruto zerado.", "psbruto");
  const std::int64_t empresa = session().cdempresa();
  db::RetryPolicy politica;
  politica.attempts = 20;
  politica.delay = std::chrono::milliseconds(5);
  // A conflict runs the whole block again in a new transaction. Whatever it builds must start
  // afresh on each run, and results meant for the caller are set only after the commit.
  db::retryOnConflict(
      [&] {
        db::Transaction tr(session().confire());
        // The type's row is the lock every weighing of the type takes first.
        tr.execute("update tpordcompra set nulote = nulote where cdempresa = :e and cdtpordcompra = :t",
                   {{"e", empresa}, {"t", cdtpordcompra}});
        // The search follows the lock on the type's row, so that two simultaneous weighings don't
        // both find no open order and create one each. The lowest code wins when several orders
        // match.
        std::string onde =
            "select first 1 cdordcompra from ordcompra where cdempresa = :e and cdtpordcompra = :t and "
            "cdstordcompra = 1 and cdfornecedor = :f and dtemissao = :d";
        db::Params p{{"e", empresa}, {"t", cdtpordcompra}, {"f", cdfornecedor}, {"d", dtemissao}};
        // A carrier code narrows the search only when given. One left at 0 is not compared, so the
        // order found may have a carrier in that column.
        if (cdfornecedortransportadora > 0) {
          onde += " and cdfornecedortransportadora = :ft";
          p.add("ft", cdfornecedortransportadora);
        }
        if (cdtransportadorafornecedor > 0) {
          onde += " and cdtransportadorafornecedor = :tf";
          p.add("tf", cdtransportadorafornecedor);
        }
        onde += " order by cdordcompra";
        const core::Value aberta = tr.scalar(onde, p);
        // Drops what an earlier weighing or a failed attempt left in the object.
        ordcompra = TOrdCompra();
        if (!core::isNull(aberta)) {
          ordcompra.Select(tr, empresa, std::get<std::int32_t>(aberta));
          // The type is loaded for a found order too, because the label takes its report from it.
          ordcompra.tpordcompra.Select(tr, empresa, std::int64_t{cdtpordcompra});
        } else {
          TOrdCompra& o = ordcompra;
          o.cdempresa = empresa;
          o.cdtpordcompra = cdtpordcompra;
          o.dtemissao = o.dtentrega = dtemissao;
          o.cdstordcompra = 1;
          TTpOrdCompra& t = o.tpordcompra;
          t.Select(tr, empresa, std::int64_t{cdtpordcompra});
          o.cdtpfrete = t.cdtpfrete;
          o.cdfornecedor = cdfornecedor;
          // Replaces the freight type with the one registered for the carrier; a missing row, null
          // or empty text leaves the current one. The supplier acting as carrier is asked last and
          // so prevails: type "1", carrier "0" and supplier empty give "0", while a supplier with
          // "2" gives "2".
          auto freteDe = [&](const char* tabela, std::int64_t cd) {
            const core::Value v = tr.scalar(std::string("select cdtpfrete from ") + tabela + " where cdempresa = :e and cd" +
                                                tabela + " = :c",
                                            {{"e", empresa}, {"c", cd}});
            if (const auto* s = std::get_if<std::string>(&v); s && !s->empty()) o.cdtpfrete = *s;
          };
          if (cdtransportadorafornecedor > 0) {
            o.cdtransportadorafornecedor = cdtransportadorafornecedor;
            freteDe("transportadora", cdtransportadorafornecedor);
          }
          if (cdfornecedortransportadora > 0) {
            o.cdfornecedortransportadora = cdfornecedortransportadora;
            freteDe("fornecedor", cdfornecedortransportadora);
          }
          o.cdordcompra = TGerar::GerarCodigo(tr, "ordcompra");
          o.cdcondpagto = t.cdcondpagto;
          // Reached only when neither the order type nor a carrier supplied a freight type.
          if (o.cdtpfrete.empty()) o.cdtpfrete = "9";
          // The lot number is drawn once, when the order is created, from the type and the year of
          // the issue date. Later containers copy it from the order.
          o.nulote = std::to_string(t.GerarNumeroLote(tr, dtemissao.civil().year));
          inserirEm(tr, o);
        }
        TITordcompra i;
        i.cdempresa = empresa;
        i.cdordcompra = ordcompra.cdordcompra;
        i.cditordcompra = TGerar::GerarCodigo(tr, "itordcompra");
        i.cdtpitordcompra = cdtpitordcompra;
        i.cdtpflorada = cdtpflorada;
        i.cdproduto = cdproduto;
        i.cddigitado = std::to_string(cdproduto);
        i.qtitem = qtitem;
        i.cdcertificacao = cdcertificacao;
        i.pstara = pstara_;
        i.psbruto = psbruto_;
        i.dsobservacao = dsobservacao;
        i.cdstitordcompra = 1;
        // The last container number the order gave (nupesagem), so a deleted
        // container's number is never given again.
        const core::Value ultimo = tr.scalar(
            "select maxvalue(coalesce(o.nupesagem, 0), coalesce((select max(i.nusequencia) from itordcompra i where "
            "i.cdempresa = o.cdempresa and i.cdordcompra = o.cdordcompra), 0)) from ordcompra o where o.cdempresa = :e "
            "and o.cdordcompra = :o",
            {{"e", empresa}, {"o", ordcompra.cdordcompra}});
        // The maximum may arrive in either integer width. If the order's counter is 5 and
        // container 5 was deleted, leaving 4 as the highest item, the next is 6; an order without
        // containers starts at 1.
        i.nusequencia = static_cast<std::int32_t>(std::holds_alternative<std::int64_t>(ultimo)
                                                      ? std::get<std::int64_t>(ultimo)
                                                      : std::get<std::int32_t>(ultimo)) +
                        1;
        // The counter moves in the same transaction as the item, so a failed attempt uses up no
        // container number.
        tr.execute("update ordcompra set nupesagem = :n where cdempresa = :e and cdordcompra = :o",
                   {{"n", i.nusequencia}, {"e", empresa}, {"o", ordcompra.cdordcompra}});
        i.nulote = ordcompra.nulote;
        inserirEm(tr, i);
        tr.commit();
        // Set after the commit, so these members never name an item that was not stored.
        cditordcompra = i.cditordcompra;
        nulote = i.nulote;
        nusequencia = i.nusequencia;
        return true;
      },
      politica);
  return true;
}

// Call it after a successful insert: the report code comes from the order type loaded there, and
// the filter from the item code set there. The company is the session's, which must still be the
// one the container was weighed under.
reports::TParamReport TOrdcompraPesagem::Etiqueta() const {
  reports::TParamReport p;
  p.inicializar();
  p.Tabela = reports::TipoTabela::ttReportUser;
  p.cdreport = ordcompra.tpordcompra.cdreportuserpesagem;
  p.sqlwhere = "WHERE itordcompra.cditordcompra=" + std::to_string(cditordcompra) +
               " and itordcompra.cdempresa=" + std::to_string(session().cdempresa());
  return p;
}

}  // namespace orvane::purchasing
