// The company's transport documents merged into an EFD ICMS/IPI file made
// elsewhere for the book's period: the takers of its CT-e, the D100 group, the
// ICMS of the issued CT-e in the assessment, and every total the additions
// change.
#include <fstream>
#include <set>
#include <stdexcept>
#include <system_error>

#include "core/arquivo.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "sped/efd_icms_ipi/classe/livrofiscaldigital.h"
#include "sped/efd_icms_ipi/classe/valores_efd.h"

namespace orvane::sped {

using persistence::session;

namespace {

std::vector<std::string> LerArquivoJuncao(const std::filesystem::path& arquivo) {
  std::string texto = core::lerArquivoInteiro(arquivo);
  if (texto.rfind("\xEF\xBB\xBF", 0) == 0) texto.erase(0, 3);
  texto = core::decodeLegacyText(texto);
  std::vector<std::string> linhas;
  std::size_t i = 0;
  while (i < texto.size()) {
    std::size_t j = texto.find('\n', i);
    if (j == std::string::npos) j = texto.size();
    std::string l = texto.substr(i, j - i);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (!l.empty()) linhas.push_back(std::move(l));
    i = j + 1;
  }
  return linhas;
}

// The register of a line ("|E110|..." gives "E110"); empty when it is none.
std::string RegistroJuncao(const std::string& l) {
  return l.size() >= 6 && l[0] == '|' && l[5] == '|' ? l.substr(1, 4) : std::string();
}

// The fields of a line split at "|", position 0 the text before the first bar.
std::vector<std::string> CamposJuncao(const std::string& l) { return core::split(l, '|'); }

std::string JuntarJuncao(const std::vector<std::string>& f) { return core::join(f, "|"); }

core::Currency ValorJuncao(const std::string& texto, std::size_t numero) {
  const std::string t = core::trimBlanks(texto);
  if (t.empty()) return {};
  try {
    return core::Currency::parse(t);
  } catch (const std::exception&) {
    throw core::ValidationError("Valor \"" + t + "\" inválido na linha " + std::to_string(numero) +
                                " do arquivo de origem.");
  }
}

// A DDMMYYYY date as dd/mm/yyyy.
std::string DataLegivelJuncao(const std::string& d) {
  return d.size() == 8 ? d.substr(0, 2) + "/" + d.substr(2, 2) + "/" + d.substr(4) : d;
}

// The source must be an EFD ICMS/IPI file of the book's period and the
// company: every line a register line, the first its 0000. Anything else is
// refused whole, naming the line, before a line is merged.
void ConferirOrigemJuncao(const std::vector<std::string>& origem, core::Date inicio, core::Date fim,
                          const std::string& cnpj) {
  if (origem.empty()) throw core::ValidationError("O arquivo de origem está vazio.");
  for (std::size_t i = 0; i < origem.size(); ++i) {
    const std::string& l = origem[i];
    bool registro = l.size() >= 6 && l[0] == '|' && l[5] == '|' && l.back() == '|';
    for (std::size_t k = 1; registro && k < 5; ++k)
      registro = (l[k] >= '0' && l[k] <= '9') || (l[k] >= 'A' && l[k] <= 'Z');
    if (!registro)
      throw core::ValidationError("A linha " + std::to_string(i + 1) +
                                  " do arquivo de origem não é um registro do Sped Fiscal.");
  }
  // The amounts the merge recomputes: an E110 with all its fields, each a number.
  for (std::size_t i = 0; i < origem.size(); ++i) {
    const std::string reg = RegistroJuncao(origem[i]);
    if (reg != "E110" && reg != "E116") continue;
    const auto c = CamposJuncao(origem[i]);
    if (reg == "E110") {
      if (c.size() < 16)
        throw core::ValidationError("Registro E110 incompleto na linha " + std::to_string(i + 1) +
                                    " do arquivo de origem.");
      for (std::size_t n = 2; n <= 14; ++n) ValorJuncao(c[n], i + 1);
    } else if (c.size() > 3) {
      ValorJuncao(c[3], i + 1);
    }
  }
  const auto f = CamposJuncao(origem.front());
  if (f.size() < 9 || f[1] != "0000")
    throw core::ValidationError("A linha 1 do arquivo de origem não é o registro 0000 do Sped Fiscal.");
  if (f[4] != DataEfd(inicio) || f[5] != DataEfd(fim))
    throw core::ValidationError("O arquivo de origem é do período de " + DataLegivelJuncao(f[4]) + " a " +
                                DataLegivelJuncao(f[5]) + " (linha 1) e o livro fiscal de " +
                                DataLegivelJuncao(DataEfd(inicio)) + " a " + DataLegivelJuncao(DataEfd(fim)) + ".");
  if (f[7] != SoDigitos(cnpj))
    throw core::ValidationError("O arquivo de origem é do CNPJ " + f[7] + " (linha 1), não do CNPJ da empresa " +
                                SoDigitos(cnpj) + ".");
  // Block 9 is rebuilt by the merge, so a source cut short, run on past its
  // 9999 or holding a second file would come out as a whole file: its 9999
  // must close it and count its lines.
  for (std::size_t i = 1; i < origem.size(); ++i)
    if (RegistroJuncao(origem[i]) == "0000")
      throw core::ValidationError("A linha " + std::to_string(i + 1) + " do arquivo de origem repete o registro 0000.");
  for (std::size_t i = 0; i + 1 < origem.size(); ++i)
    if (RegistroJuncao(origem[i]) == "9999")
      throw core::ValidationError("A linha " + std::to_string(i + 2) +
                                  " do arquivo de origem vem depois do registro 9999 de encerramento.");
  const std::string ultimo = std::to_string(origem.size());
  if (RegistroJuncao(origem.back()) != "9999")
    throw core::ValidationError("O arquivo de origem termina na linha " + ultimo +
                                " sem o registro 9999 de encerramento; está incompleto.");
  const auto encerramento = CamposJuncao(origem.back());
  if (encerramento.size() < 3 || encerramento[2] != ultimo)
    throw core::ValidationError("O registro 9999 da linha " + ultimo + " conta " +
                                (encerramento.size() < 3 ? std::string() : encerramento[2]) + " linhas e o arquivo de origem tem " +
                                ultimo + "; está incompleto ou foi alterado.");
}

core::Currency MaiorZero(core::Currency v) { return v.raw() > 0 ? v : core::Currency(); }

// A D100's document: its access key, else its operation, issuer,
// participant, model, series and number.
std::string ChaveD100Juncao(const std::vector<std::string>& f) {
  if (f.size() > 10 && !core::trimBlanks(f[10]).empty()) return core::trimBlanks(f[10]);
  std::string k;
  for (std::size_t n : {2u, 3u, 4u, 5u, 7u, 9u}) k += (n < f.size() ? core::trimBlanks(f[n]) : std::string()) + "|";
  return k;
}

}  // namespace

void TLivroFiscalDigital::GerarJuncao(std::int32_t codigo, const std::filesystem::path& filename) {
  IniciarContadores();
  fparametro = {};
  fparametro.codigo = codigo;
  if (!flp1a.Lerdados(codigo)) throw core::ValidationError("Livro fiscal não encontrado.");
  if (!fempresa.CarregarEmpresa(session().cdempresa())) throw core::ValidationError("Empresa não encontrada.");
  fsguf = fempresa.uf.sguf;
  fplcontabil0500.Carregar();
  const std::vector<std::string> origem = LerArquivoJuncao(filename);
  ConferirOrigemJuncao(origem, flp1a.dtinicio, flp1a.dtfinal, fempresa.nucnpj);
  struct Fim {
    std::unique_ptr<core::Progress>& p;
    ~Fim() { p.reset(); }
  } fim{fpgb};
  fpgb = session().interaction().startProgress("Sped Fiscal", 2);
  if (fpgb) fpgb->setMax(0, 45);

  // The takers and the suppliers of received transport documents the source
  // does not declare yet.
  IniciarPasso("Registro 0150");
  ColetarTomadoresCte();
  ColetarFornecedoresTransporte();
  std::set<std::string> declarados;
  for (const std::string& l : origem)
    if (RegistroJuncao(l) == "0150") {
      const auto f = CamposJuncao(l);
      if (f.size() > 2) declarados.insert(f[2]);
    }
  std::erase_if(fparticipante.items,
                [&declarados](const TParticipante& p) { return declarados.count(p.cod_part) > 0; });
  std::vector<std::string> novos0150, novosD, novosE116;
  fdestino = &novos0150;
  Registro0150();

  // The D100 group of the period.
  fdestino = &novosD;
  fblocodaberto = false;
  fcfopsimples.clear();
  IniciarPasso("Registro D100");
  for (const char* passo : {"entrada", "cte", "cteentrada"}) GerarD100(passo);
  // Only the documents the source lacks are added, each with its D190 to
  // D197 lines; their ICMS is a debit of an exit and a credit of an entry.
  std::set<std::string> doOrigem;
  for (const std::string& l : origem)
    if (RegistroJuncao(l) == "D100") doOrigem.insert(ChaveD100Juncao(CamposJuncao(l)));
  core::Currency debitosNovos, creditosNovos;
  {
    std::vector<std::string> mantidas;
    bool mantendo = false, saida = false;
    for (std::size_t i = 0; i < novosD.size(); ++i) {
      const std::string reg = RegistroJuncao(novosD[i]);
      const auto f = CamposJuncao(novosD[i]);
      if (reg == "D100") {
        mantendo = doOrigem.insert(ChaveD100Juncao(f)).second;
        saida = f.size() > 2 && f[2] == "1";
      } else if (reg == "D001") {
        mantendo = true;
      }
      if (!mantendo) continue;
      if (reg == "D190" && f.size() > 7) (saida ? debitosNovos : creditosNovos) += core::Currency::parse(core::trimBlanks(f[7]));
      mantidas.push_back(novosD[i]);
    }
    novosD = std::move(mantidas);
    if (novosD.size() <= 1) novosD.clear();
  }

  // The accounts the new D100 lines name that the source's 0500 lacks.
  std::set<std::string> contas;
  for (const std::string& l : origem)
    if (RegistroJuncao(l) == "0500") {
      const auto f = CamposJuncao(l);
      if (f.size() > 6) contas.insert(f[6]);
    }
  std::vector<std::string> novos0500;
  fdestino = &novos0500;
  Registro0500Plano(contas);
  fdestino = &farquivo;

  // The participants go before the first 0190, else before 0990.
  std::size_t posicao0150 = origem.size();
  for (const char* reg : {"0190", "0990"}) {
    for (std::size_t i = 0; i < origem.size() && posicao0150 == origem.size(); ++i)
      if (RegistroJuncao(origem[i]) == reg) posicao0150 = i;
    if (posicao0150 != origem.size()) break;
  }

  // The accounts go before the first 0600, else before 0990.
  std::size_t posicao0500 = origem.size();
  for (const char* reg : {"0600", "0990"}) {
    for (std::size_t i = 0; i < origem.size() && posicao0500 == origem.size(); ++i)
      if (RegistroJuncao(origem[i]) == reg) posicao0500 = i;
    if (posicao0500 != origem.size()) break;
  }

  IniciarPasso("Registro E110");
  bool blocoD = false;
  core::Currency acrescimoRecolher;
  bool e116pendente = false;  // the obligation of the CT-e ICMS still to be written
  auto escreverE116 = [&]() {
    if (!e116pendente) return;
    e116pendente = false;
    if (acrescimoRecolher.raw() <= 0) return;
    TE116& e = Fe116.emplace_back();
    e.cod_or = "000";
    e.vl_or = acrescimoRecolher;
    e.dt_vcto = VencimentoIcms();
    e.cod_rec = fempresa.cdreceitaicms;
    e.txt_compl = "ICMS OPERACOES PROPRIAS";
    e.mes_ref = MesAnoEfd(flp1a.dtinicio);
    farquivo.push_back(e.Texto());
  };
  auto escreverBlocoD = [&](std::size_t inicio, std::size_t fim, bool comDocumentos) {
    // The source's own D lines: those before its D500 group, then from it on.
    std::vector<std::string> antes, depois;
    bool d500 = false;
    for (std::size_t i = inicio; i < fim; ++i) {
      const std::string reg = RegistroJuncao(origem[i]);
      if (reg == "D500" || reg == "D700") d500 = true;
      (d500 ? depois : antes).push_back(origem[i]);
    }
    const bool novos = !novosD.empty();
    if (comDocumentos || novos) {
      farquivo.push_back("|D001|0|");
      farquivo.insert(farquivo.end(), antes.begin(), antes.end());
      if (novos) farquivo.insert(farquivo.end(), novosD.begin() + 1, novosD.end());
      farquivo.insert(farquivo.end(), depois.begin(), depois.end());
    } else {
      farquivo.push_back("|D001|1|");
    }
    farquivo.push_back("|D990|0|");
    blocoD = true;
  };
  for (std::size_t i = 0; i < origem.size(); ++i) {
    const std::string& linha = origem[i];
    const std::string reg = RegistroJuncao(linha);
    if (i == posicao0150) farquivo.insert(farquivo.end(), novos0150.begin(), novos0150.end());
    if (i == posicao0500) farquivo.insert(farquivo.end(), novos0500.begin(), novos0500.end());
    if (e116pendente && reg != "E111" && reg != "E112" && reg != "E113" && reg != "E115" && reg != "E116")
      escreverE116();
    if (!reg.empty() && reg[0] == '9') continue;  // block 9 is rebuilt
    if (reg == "D001") {
      std::size_t fim = i + 1;
      while (fim < origem.size()) {
        const std::string r = RegistroJuncao(origem[fim]);
        if (r == "D990" || r.empty() || r[0] != 'D') break;
        ++fim;
      }
      escreverBlocoD(i + 1, fim, linha != "|D001|1|");
      i = fim < origem.size() && RegistroJuncao(origem[fim]) == "D990" ? fim : fim - 1;
      continue;
    }
    if (!blocoD && !reg.empty() && (reg[0] == 'E' || reg[0] == 'G' || reg[0] == 'H' || reg[0] == 'K' ||
                                    reg[0] == '1'))
      escreverBlocoD(0, 0, false);
    if (reg == "E110" && (!debitosNovos.isZero() || !creditosNovos.isZero())) {
      // The added documents' ICMS joins the period's debits and credits; the
      // balances follow from the line's own figures.
      std::vector<std::string> f = CamposJuncao(linha);
      if (f.size() < 16)
        throw core::ValidationError("Registro E110 incompleto na linha " + std::to_string(i + 1) +
                                    " do arquivo de origem.");
      auto v = [&](std::size_t n) { return ValorJuncao(f[n], i + 1); };
      const core::Currency debitos = v(2) + debitosNovos, creditos = v(6) + creditosNovos;
      f[6] = SetZero(creditos);
      const core::Currency saldo = debitos + v(3) + v(4) + v(5) - (creditos + v(7) + v(8) + v(9) + v(10));
      const core::Currency apurado = MaiorZero(saldo), credor = MaiorZero(core::Currency() - saldo);
      const core::Currency recolher = MaiorZero(apurado - v(12));
      acrescimoRecolher = recolher - v(13);
      f[2] = SetZero(debitos);
      f[11] = SetZero(apurado);
      f[13] = SetZero(recolher);
      f[14] = SetZero(credor);
      farquivo.push_back(JuntarJuncao(f));
      e116pendente = !acrescimoRecolher.isZero();
      continue;
    }
    if (reg == "E116" && e116pendente) {
      // The obligation of the own operations takes the change of the amount to pay.
      std::vector<std::string> f = CamposJuncao(linha);
      if (f.size() > 3 && f[2] == "000") {
        const core::Currency valor = ValorJuncao(f[3], i + 1) + acrescimoRecolher;
        f[3] = SetZero(valor);
        // Credits that leave nothing to pay leave no obligation.
        if (valor.raw() > 0) farquivo.push_back(JuntarJuncao(f));
        e116pendente = false;
        continue;
      }
    }
    farquivo.push_back(linha);
  }
  if (e116pendente) escreverE116();
  if (!blocoD) escreverBlocoD(0, 0, false);

  // The block totals and block 9, recounted from the lines.
  IniciarPasso("Registro 9900");
  fcontador.clear();
  fregistrosfora.clear();
  for (const std::string& l : farquivo) {
    const std::string reg = RegistroJuncao(l);
    if (reg.empty()) continue;
    if (fcontador[reg]++ == 0) fregistrosfora.push_back(reg);
  }
  for (std::string& l : farquivo) {
    const std::string reg = RegistroJuncao(l);
    if (reg.size() == 4 && reg.substr(1) == "990" && reg[0] != '9') {
      l = LinhaEfd(reg, {std::to_string(TotalBloco(reg[0]))});
    }
  }
  GerarBloco9();
  if (!fmensagem.empty()) {
    session().interaction().showText(core::join(fmensagem, "\r\n"), "Erros");
    throw core::Abort();
  }
}

}  // namespace orvane::sped
