/*
 * Turns the text of a supplier's document into a stored goods receipt. Importar loads the text
 * into fcontroller, gives the receipt its code, lets the review callback change it and then calls
 * Salvar. All steps work on the same fcontroller.fentrada, so what the review edits is what gets
 * checked and written. Salvar does its checks and calculations first and opens the transaction
 * only afterwards; a refusal is thrown as a ValidationError.
 */
#include "receipts/xmlimport/controller/entrada_importar_xml.h"

#include "session/rotina/datahora.h"
#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/text.h"
#include "dfe/cte/model/cte.h"
#include "fiscal/books/model/lp1a.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "receipts/entries/controller/controller_entrada.h"
#include "receipts/entries/model/entrada.h"

namespace orvane::receipts {

namespace db = platform::db;
using core::ValidationError;
using persistence::session;
using persistence::TGerar;
using persistence::TGetSQL;

namespace {

void conferirDuplicado(const TEntrada& e) {
  if (TModelEntrada::existeNotaFiscal(e))
    throw ValidationError("Número de Nota Fiscal " + e.nuentrada + " duplicado!\r" +
                          "Digite outro número para continuar.");
}

}  // namespace

std::int32_t TControllerEntradaImportarXML::Executar(const std::string& texto, const Revisao& revisar) {
  // A fresh controller for each call, so no receipt data or pending save steps carry over from an
  // earlier import.
  TControllerEntradaImportarXML c;
  return c.Importar(texto, revisar);
}

std::int32_t TControllerEntradaImportarXML::Importar(const std::string& texto, const Revisao& revisar) {
  if (texto.empty()) return 0;
  fcontroller.CarregarTexto(texto);
  TEntrada& e = fcontroller.fentrada;
  if (fcontroller.fcte) AtribuirCabecalhoCTe();
  // The code is taken before the review and outside the save's transaction. The payables and the
  // stored XML use it later as their link to the receipt.
  e.cdentrada = TGerar::GerarCodigo("entrada");
  conferirDuplicado(e);
  // A missing callback counts as a cancelled review: the result is 0 and Salvar isn't reached.
  if (!revisar || !revisar(*this)) return 0;
  // Repeated because the review may have changed the receipt, and another user may have stored the
  // same invoice while it was open.
  conferirDuplicado(e);
  Salvar();
  return e.cdentrada;
}

void TControllerEntradaImportarXML::AtribuirCabecalhoCTe() {
  const dfe::cte::TCTe& c = *fcontroller.fcte;
  TEntrada& e = fcontroller.fentrada;
  e.nuentrada = std::to_string(c.ide.nCT);
  e.nuserie = std::to_string(c.ide.serie);
  e.dtemissao = core::Date(c.ide.dhEmi);
  e.dtentrada = e.dtsaida = app::TXDataHora::DtBanco();
  e.nudocfiscalicms = "57";
  e.nustdocumento = "00";
  e.vlproduto = e.vltotal = e.vlliquido = c.vPrest.vRec;
  e.nuchavenfe = c.procCTe.chCTe;
  e.cdmunicipioinicio = c.ide.cMunIni;
  e.cdmunicipiotermino = c.ide.cMunFim;
  // The service's value, due on the entry date.
  e.autpagto.Clear();
  finance::TAutPagto* a = e.autpagto.New();
  a->dtvencimento = e.dtentrada;
  a->vlautpagto = a->vlsaldo = e.vltotal;
  e.AtribuirAutPagto();
}

int TControllerEntradaImportarXML::DigitoChave(const std::string& chave43) {
  int soma = 0, peso = 2;
  // Weights run from the right as 2, 3, up to 9, then start again at 2, so the ninth digit from
  // the right has weight 2. On a short input, "123" sums 3*2 + 2*3 + 1*4 = 16; the remainder by 11
  // is 5 and the digit 6. The characters must all be digits, as nothing here tests them.
  for (auto i = chave43.rbegin(); i != chave43.rend(); ++i) {
    soma += (*i - '0') * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  const int resto = soma % 11;
  // Remainders 0 and 1 would give 11 and 10, which don't fit in one digit, so both become 0.
  return resto < 2 ? 0 : 11 - resto;
}

void TControllerEntradaImportarXML::Salvar() {
  TEntrada& e = fcontroller.fentrada;
  fcontroller.AjustarItEntrada();
  e.consistirserieu();
  // The first date accepted is 31 December 1899; an empty date is refused as well.
  if (e.dtemissao.isEmpty() || e.dtemissao <= core::Date::fromCivil(1899, 12, 30))
    throw ValidationError("Data inválida.");
  if (!fiscal::TControllerLp1a::PermiteAlterarNota(e.dtsaida))
    throw ValidationError("Não é permitida a inserção ou alteração de uma nota fiscal \rquando já existe um livro "
                          "fiscal na data de emissão do documento.\rAltere a data de entrada para o mês posterior "
                          "ou exclua o livro fiscal para continuar.");
  if (!fiscal::TControllerLp1a::PermiteAlterarCompra(e.cdentrada))
    throw ValidationError("Não é permitida a inserção ou alteração de uma nota fiscal\rquando já faz parte de um "
                          "livro fiscal.");
  e.consistiricmssubtrib();
  e.checknuchavenfe();
  // Only a key of 44 characters has its digit recomputed. Index 43 is the position 44 named in the
  // message.
  if (const std::string chave = app::TXStr::removechar(e.nuchavenfe); chave.size() == 44) {
    const int digito = DigitoChave(chave.substr(0, 43));
    if (chave[43] - '0' != digito)
      throw ValidationError("Dígito verificador da da Chave Eletrônica inválido.\rO dígito (" + std::to_string(digito) +
                            ") " + "da nota não confere com a posição 44 (" + chave.substr(43, 1) + ").");
  }
  e.CheckCTEMunicipio();
  // A header CFOP that none of the items has is replaced by the first item's. The test for an
  // empty list protects items[0].
  if (e.CfopCabecalhoInexistenteNosItens() && !e.itentrada.items.empty()) e.cdcfop = e.itentrada.items[0]->cdcfop;
  e.checkDescontoItem();
  e.AtualizarTPEntrada();
  // Trimmed and upper-cased so that a description such as "Sem Pagto " still matches the exemption
  // below.
  const std::string nmcondpagto =
      core::upperAscii(core::trimBlanks(TGetSQL::getStr("select nmcondpagto from condpagto where cdempresa=:e and cdcondpagto=:c",
                                                        {{"e", session().cdempresa()}, {"c", e.cdcondpagto}})));
  // Payables may be missing only if the entry type doesn't ask for them or the terms say there is
  // no payment.
  if (e.autpagto.empty() && e.tpentrada.boautpagto == "S" && nmcondpagto != "SEM PAGAMENTO" &&
      nmcondpagto != "SEM PAGTO")
    throw ValidationError("Contas a pagar é obrigatório de acordo com o tipo de compra.");
  e.Calcular();
  fcontroller.ValoresDoDocumento();
  if (!e.autpagto.empty()) e.AtribuirAutPagto();
  if (e.bofreteitem == "S") e.vlfrete = e.itentrada.vlfrete();
  e.checkRateioSubTribItem();
  // A medicine's lots (the document's "rastro") add up to its quantity, as
  // the form asks of every receipt: refused before anything is written.
  if (const std::string divergente = TControllerEntrada::LotesMedicamentoDivergentes(e); !divergente.empty())
    throw ValidationError(divergente);

  // Everything the import writes, together.
  const std::int64_t empresa = session().cdempresa();
  // Read once, so the payables and the stored XML carry the same insertion time.
  const core::DateTime agora = session().serverTimestamp();
  db::Transaction tr(session().confire());
  for (const auto& passo : gravarAoSalvar) passo(tr);
  e.cdempresa = empresa;
  TControllerEntrada::Salvar(tr, e, TEntrada());
  for (auto& a : e.autpagto) {
    a->cdempresa = empresa;
    a->cdentrada = e.cdentrada;
    // A payable that already has a code keeps it; only a zero gets a new one, generated through
    // the same transaction.
    if (a->cdautpagto == 0) a->cdautpagto = TGerar::GerarCodigo(tr, "autpagto");
    a->AtribuirInsercao(agora);
    tr.execute(a->SQLInsert(), a->AllParams());
  }
  tr.execute("insert into entradaxml (cdempresa, cdentrada, dsxml, tsinclusao, cdusuarioi, cdcomputadori) "
             "values (:e, :c, :x, :t, :u, :m)",
             {{"e", empresa},
              {"c", e.cdentrada},
              {"x", fcontroller.dsxml},
              {"t", agora},
              {"u", session().cdusuario()},
              {"m", session().cdcomputador()}});
  TModelEntrada::AtualizarChaveDFE(tr, e);
  // Last on purpose: an exception in any write above skips the commit, so the receipt can't be
  // stored without its payables or its XML.
  tr.commit();
}

}  // namespace orvane::receipts
