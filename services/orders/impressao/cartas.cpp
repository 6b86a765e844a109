/*
 * Composes three letters about a service order as text documents, and saves and opens a finished
 * one. Each generator gathers the equipment, the company and the server's date, then appends text
 * in printed order, so the sequence of calls is the layout and "\r" ends a line. Amounts,
 * quantities and the entry date and hour arrive as ready text and are printed as given.
 */
#include "services/orders/impressao/cartas.h"

#include <cstdio>

#include "core/datetime.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/os/system.h"
#include "services/orders/orm/ordserv.h"

namespace orvane::services {

using persistence::session;
using persistence::TGetSQL;

namespace {

// Names stay empty when the equipment holds code 0 for them. The quotation letters test colour,
// serial and asset number for being empty and then leave out the whole line.
struct Equipamento {
  std::string nuserie, nupatrimonio, nmmarca, nmmodelo, nmcor, nmtpequipamento;
};

// Works only for tables whose name column is "nm" plus the table name, as `marca` gives `nmmarca`.
// `tabela` and `cd` become part of the SQL text, so they must be fixed names from the code; only
// the values are bound as parameters.
std::string nome(const char* tabela, const char* cd, std::int32_t codigo) {
  if (codigo == 0) return {};
  return TGetSQL::getStr(std::string("select nm") + tabela + " from " + tabela + " where cdempresa=:e and " + cd + "=:c",
                         {{"e", empresaOrdserv()}, {"c", codigo}});
}

Equipamento equipamento(std::int32_t cdequipamento) {
  Equipamento e;
  const platform::db::Params p{{"e", empresaOrdserv()}, {"q", cdequipamento}};
  // `col` and `cod` run the same query and differ in the type they return: texts are used
  // directly, while codes go on to `nome` for their description. Each column costs a query of its
  // own.
  const auto col = [&](const char* c) {
    return TGetSQL::getStr(std::string("select ") + c + " from equipamento where cdempresa=:e and cdequipamento=:q", p);
  };
  const auto cod = [&](const char* c) {
    return static_cast<std::int32_t>(
        TGetSQL::getInt(std::string("select ") + c + " from equipamento where cdempresa=:e and cdequipamento=:q", p));
  };
  e.nuserie = col("nuserie");
  e.nupatrimonio = col("nupatrimonio");
  e.nmmarca = nome("marca", "cdmarca", cod("cdmarca"));
  e.nmmodelo = nome("modelo", "cdmodelo", cod("cdmodelo"));
  e.nmcor = nome("cor", "cdcor", cod("cdcor"));
  e.nmtpequipamento = nome("tpequipamento", "cdtpequipamento", cod("cdtpequipamento"));
  return e;
}

struct Empresa {
  std::string nmmunicipio, rzsocial, nufone1;
};

// The struct is filled by position, so the queries must follow the order of its fields. All three
// are strings, so a swap would still compile and print the wrong text. The inner join affects only
// the first query: without a matching municipality the other two still find their row.
Empresa empresa() {
  const platform::db::Params p{{"e", empresaOrdserv()}};
  return {TGetSQL::getStr("select m.nmmunicipio from empresa e join municipio m on m.cdmunicipio=e.cdmunicipio where "
                          "e.cdempresa=:e",
                          p),
          TGetSQL::getStr("select rzsocial from empresa where cdempresa=:e", p),
          TGetSQL::getStr("select nufone1 from empresa where cdempresa=:e", p)};
}

std::string usuario() {
  return TGetSQL::getStr("select nmusuario from usuario where cdusuario=:u", {{"u", session().cdusuario()}});
}

// "10 de março de 2027" of the server's date.
std::string dataExtenso(const core::CivilDateTime& d) {
  static const char* meses[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
  // Room for two digits and the terminator; day 5 prints as "05".
  char dia[4];
  std::snprintf(dia, sizeof dia, "%02d", d.day);
  // Months count from 1 and the array from 0, so March, 3, reads index 2. A month outside 1 to 12
  // would read past the array.
  return std::string(dia) + " de " + meses[d.month - 1] + " de " + std::to_string(d.year);
}

std::string dataCurta(const core::CivilDateTime& d) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d/%02d/%04d", d.day, d.month, d.year);
  return b;
}

// Quantity 2 of "Cabo" at "30,00" prints as "2  Cabo.......... R$ 30,00". An empty list adds no
// line.
void itens(platform::office::DocumentoTexto& w, const TCartaOrdserv& c) {
  for (const auto& it : c.itens) w.inserirDepois(it.qtitem + "  " + it.nmproduto + ".......... R$ " + it.vltotal + "\r");
}

}  // namespace

platform::office::DocumentoTexto GerarOrcamentoAvulso(const TCartaOrdserv& c) {
  const Equipamento e = equipamento(c.cdequipamento);
  const Empresa emp = empresa();
  const core::CivilDateTime hoje = session().serverTimestamp().civil();
  platform::office::DocumentoTexto w;
  w.inserirDepois("Orçamento de Serviço\r\r");
  w.inserirDepois(emp.nmmunicipio + ", " + dataExtenso(hoje) + "\r\r");
  w.inserirDepois("À: " + c.nmcliente + "\r");
  w.inserirDepois("A/C: \r\r");
  w.inserirDepois("Ordem de Serviço: " + c.nuordserv + "\r");
  w.inserirDepois("Marca: " + e.nmmarca + "\r");
  w.inserirDepois("Modelo: " + e.nmmodelo + "\r");
  if (!e.nmcor.empty()) w.inserirDepois("Cor: " + e.nmcor + "\r");
  // The blank line belongs to the optional text: with neither serial nor asset number, the next
  // heading follows the model or colour directly.
  if (!e.nuserie.empty()) w.inserirDepois("Nº Serie: " + e.nuserie + "\r\r");
  if (!e.nupatrimonio.empty()) w.inserirDepois("Nº Patrimônio: " + e.nupatrimonio + "\r\r");
  w.inserirDepois("Orçamento: \r\r");
  w.inserirDepois(c.dssolucao + "\r\r");
  w.inserirDepois("Solução:\r\r");
  itens(w, c);
  w.inserirDepois("\r");
  w.inserirDepois("Valor do serviço a executar.................................R$ " + c.vltotal + "\r\r");
  w.inserirDepois("Orçamento é válido por 05 dias.\r");
  // The count comes first and the character second. Swapped, it would still compile and give 46
  // letters "x", since '.' is 46 and 120 is 'x'.
  w.inserirDepois(std::string(120, '.') + "\r");
  w.inserirDepois("Garantia de 03 (três) meses.\r");
  w.inserirDepois("Para autorização, favor reenviar este devidamente assinado para o tel. " + emp.nufone1 + ".\r\r");
  w.inserirDepois("Atenciosamente,\r\r");
  w.inserirDepois(usuario() + "\r");
  w.inserirDepois(emp.rzsocial + "\r\r");
  w.inserirDepois("Acusa recebimento de:\r\r\r");
  w.inserirDepois(std::string(50, '_') + "\r");
  w.inserirDepois(c.nmcliente);
  return w;
}

platform::office::DocumentoTexto GerarOrcamentoContrato(const TCartaOrdserv& c) {
  const Equipamento e = equipamento(c.cdequipamento);
  const Empresa emp = empresa();
  const core::CivilDateTime hoje = session().serverTimestamp().civil();
  platform::office::DocumentoTexto w;
  w.inserirDepois("À: " + c.nmcliente + "\r");
  // This label, the place of service and the call number are printed bare, with no value from the
  // order's data.
  w.inserirDepois("At: \r");
  w.inserirDepois("Assunto: Orçamento Impressora em Manutenção\r");
  for (int i = 0; i < 4; ++i) w.inserirDepois("\r");
  w.inserirDepois(emp.nmmunicipio + ", " + dataExtenso(hoje) + "\r\r");
  w.inserirDepois("Data do Atendimento: " + c.dtentrada + "\r");
  w.inserirDepois("Local do Atendimento: \r");
  w.inserirDepois("Horário do Atendimento: " + c.hrentrada + "\r");
  w.inserirDepois("Nº Chamado:\r");
  // Each optional line here ends in a single break, and the blank line after the block is added
  // apart, so the spacing is the same whichever lines appear.
  if (!e.nupatrimonio.empty()) w.inserirDepois("Nº Patrimônio: " + e.nupatrimonio + "\r");
  if (!e.nuserie.empty()) w.inserirDepois("Nº Serie: " + e.nuserie + "\r");
  w.inserirDepois("Marca: " + e.nmmarca + "\r");
  w.inserirDepois("Modelo: " + e.nmmodelo + "\r");
  if (!e.nmcor.empty()) w.inserirDepois("Cor: " + e.nmcor + "\r");
  w.inserirDepois("\r");
  std::string defeitos;
  // The separator is chosen before the defect is added, so "Tela" and "Cabo" give "Tela, Cabo"
  // with no leading comma. The parentheses matter: without them the first defect would be lost. An
  // empty list leaves just the label.
  for (const std::string& d : c.defeitos) defeitos += (defeitos.empty() ? "" : ", ") + d;
  w.inserirDepois("Defeito: " + defeitos + "\r\r");
  w.inserirDepois("Solucao: " + c.dssolucao + "\r\r");
  w.inserirDepois("Produtos:\r");
  itens(w, c);
  w.inserirDepois("\r");
  w.inserirDepois("Valor a executar o serviço.................................R$ " + c.vltotal + "\r");
  w.inserirDepois("\r\r\r");
  w.inserirDepois(std::string(43, '-') + "\r");
  w.inserirDepois(emp.rzsocial);
  return w;
}

platform::office::DocumentoTexto GerarEntregaSemComprovante(const std::string& nuordserv, std::int32_t cdequipamento) {
  const Equipamento e = equipamento(cdequipamento);
  const Empresa emp = empresa();
  platform::office::DocumentoTexto w;
  // The declaration is one running sentence built by three insertions; only the last ends in a
  // break, and an earlier one would split the sentence.
  w.inserirDepois("Declaro para todos os fins de direito que recebi da " + emp.rzsocial + " o equipamento : " +
                  e.nmtpequipamento);
  w.inserirDepois(" - Marca: " + e.nmmarca + " - Modelo: " + e.nmmodelo + "; referente a Ordem de Serviço Nº " +
                  nuordserv);
  w.inserirDepois("; sem devolver o respectivo \"Comprovante de Entrega\" de mesmo número que encontra-se extraviado.\r");
  w.inserirDepois("\r");
  w.inserirDepois(emp.nmmunicipio + ", " + dataCurta(session().serverTimestamp().civil()) + "\r");
  w.inserirDepois("\r\r\r");
  w.inserirDepois("Ass.: " + std::string(62, '_') + "\r\r\r");
  w.inserirDepois("Doc. Ident.: " + std::string(38, '_'));
  return w;
}

// The server's milliseconds in the name keep a letter opened again from reusing the earlier file's
// name. The document must be saved before it is opened, because the system is handed only the
// path. The file is not deleted here, and its path goes back to the caller.
std::filesystem::path AbrirCarta(const platform::office::DocumentoTexto& documento, const std::string& nome) {
  const std::filesystem::path arquivo =
      platform::os::userTempDir() / (nome + "-" + std::to_string(session().serverTimestamp().ms()) + ".docx");
  documento.salvar(arquivo);
  platform::os::openFile(arquivo);
  return arquivo;
}

}  // namespace orvane::services
