/*
 * Gives the task tests a seeded database and short helpers that insert employees, tasks and
 * follow-ups straight through SQL, past the controllers and their checks. SetUp first lets the
 * e-mail fixture prepare the connection and the base rows, then adds sectors before employees and
 * users before the employees linked to them. A derived fixture must call this SetUp before its own
 * inserts. Tests rely on these codes by number, so changing one here changes what they expect.
 */
#pragma once
// The task tests' database: the session's company and user 1, whose employee
// 1 works in sector 1; employee 2 (user 2) in sector 1, employee 3 (user 3)
// in sector 2; a task type, customers 10 and 11, and statuses of the shipped
// data (1 "PENDENTE", 2 concluded).
#include "tests/messaging/email/fixture.h"

namespace orvane::tarefatest {

class TarefaFixture : public emailtest::EmailFixture {
 protected:
  void SetUp() override {
    EmailFixture::SetUp();
    exec("insert into setor (cdempresa, cdsetor, nmsetor) values (1, 1, 'SUPORTE')");
    exec("insert into setor (cdempresa, cdsetor, nmsetor) values (1, 2, 'VENDAS')");
    // The status may already be among the shipped data, where a plain insert would fail on its
    // key.
    exec("update or insert into stfuncionario (cdstfuncionario, nmstfuncionario) values (3, 'DEMITIDO') matching "
         "(cdstfuncionario)");
    for (int u : {2, 3}) exec("insert into usuario (cdusuario, usulogin, nmusuario) values (:u, :n, :n)",
                             {{"u", u}, {"n", std::string(u == 2 ? "ANA" : "BETO")}});
    funcionario(1, 1, 1, "EU", 1);
    funcionario(2, 2, 1, "ANA", 1);
    funcionario(3, 3, 2, "BETO", 1);
    // Dismissed and without a user: the employee that forwarding must refuse.
    funcionario(4, 0, 2, "CAIO", 3);
    exec("insert into tptarefa (cdempresa, cdtptarefa, nmtptarefa) values (1, 1, 'SUPORTE')");
    exec("insert into tptarefa (cdempresa, cdtptarefa, nmtptarefa) values (1, 2, 'VISITA')");
    exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 10, 'ACME')");
    exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 11, 'BETA')");
  }
  // With usuario 0 the column is left out and stays null. The parameter, the column and its value
  // depend on the same test and must change together.
  void funcionario(int cd, int usuario, int setor, const std::string& nome, int status) {
    platform::db::Params p{{"f", cd}, {"s", setor}, {"n", nome}, {"st", status}};
    if (usuario) p.add("u", usuario);
    exec(std::string("insert into funcionario (cdempresa, cdfuncionario, cdsetor, nmfuncionario, cdstfuncionario") +
             (usuario ? ", cdusuario" : "") + ") values (1, :f, :s, :n, :st" + (usuario ? ", :u" : "") + ")",
         p);
  }
  // A task row as the dialog would leave it.
  void tarefa(int cd, int criador, int status, const std::string& nome, const std::string& extra = {},
              const std::string& valores = {}) {
    // extra and valores are pasted into the statement as they are, so both must start with a
    // comma, name the same number of columns and bring their own quotes.
    exec("insert into tarefa (cdempresa, cdtarefa, cdfuncionario, cdsttarefa, cdtptarefa, nmtarefa, dtemissao" + extra +
             ") values (1, :cd, :f, :s, 1, :n, '03/05/2025'" + valores + ")",
         {{"cd", cd}, {"f", criador}, {"s", status}, {"n", nome}});
  }
  // prevista is pasted as SQL too: a quoted date, or the default word null.
  void acompanhamento(int cd, int tarefa, int de, int para, const char* resolvido, const std::string& prevista = "null") {
    exec("insert into tarefaacompanhamento (cdempresa, cdtarefaacompanhamento, cdtarefa, cdfuncionarioorigem, "
         "cdfuncionario, boresolvido, dtprevista) values (1, :cd, :t, :de, :para, :r, " + prevista + ")",
         {{"cd", cd}, {"t", tarefa}, {"de", de}, {"para", para}, {"r", std::string(resolvido)}});
  }
};

}  // namespace orvane::tarefatest
