// Block 0: opening, company, accountant, participants, units, items, assets,
// notes, accounts and cost centres.
#include <algorithm>
#include <set>
#include <tuple>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "sped/efd_icms_ipi/classe/livrofiscaldigital.h"
#include "sped/efd_icms_ipi/classe/valores_efd.h"

namespace orvane::sped {

using persistence::session;
using persistence::TGetSQL;

namespace {

std::string cortarBloco0(const std::string& s, std::size_t n) {
  // Cut at a character boundary of the UTF-8 text.
  std::size_t bytes = 0, chars = 0;
  while (bytes < s.size() && chars < n) {
    const unsigned char c = static_cast<unsigned char>(s[bytes]);
    bytes += c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
    ++chars;
  }
  return s.substr(0, std::min(bytes, s.size()));
}

// The columns every participant selection returns, of the table aliased `p`.
std::string colunasParticipante(const std::string& tabela) {
  return "p.cd" + tabela +
         ", p.rzsocial, p.tppessoa, p.nucnpj, p.nucpf, p.nuinscest, p.cdpais, p.cduf, "
         "p.cdmunicipio, p.dsendereco, p.dsnumero, p.dscomplemento, p.nmbairro";
}

// Models whose documents name no participant (the consumer's notes and
// coupons, the NFC-e). A paper note of model 01 goes to C100 with its
// participant, which 0150 must declare, or the validator refuses the file.
const char* const kForaParticipante = "('02','2D','98','65')";

}  // namespace

void TLivroFiscalDigital::GerarBloco0() {
  IniciarPasso("Registro 0000");
  Registro0000();
  IniciarPasso("Registro 0001");
  EscreverLinha("0001", "|0001|0|");
  if (flp1a.dtinicio.civil().year > 2019 && !fempresa.empresaclascontribuinte.empty() && fempresa.cdind_ativ != "1")
    Escrever("0002", {fempresa.empresaclascontribuinte[0].cdclassificacaocontribuinte});
  IniciarPasso("Registro 0005");
  Registro0005();
  IniciarPasso("Registro 0100");
  Registro0100();
  IniciarPasso("Registro 0150");
  ColetarParticipantes();
  Registro0150();
  fp0150 = farquivo.size();
  // From here block 0 is held back (FecharBloco0).
  fdestino = &fbloco0fim;
  IniciarPasso("Registro 0190");
  ColetarUnidades();
  IniciarPasso("Registro 0200");
  ColetarItens();
  IniciarPasso("Registro 0300");
  Registro0300();
  IniciarPasso("Registro 0400");
  IniciarPasso("Registro 0450");
  Registro0450();
  IniciarPasso("Registro 0460");
  Registro0460();
  IniciarPasso("Registro 0500");
  Registro0500();
  IniciarPasso("Registro 0600");
  fp0600 = fbloco0fim.size();
  Registro0600();
  fdestino = &farquivo;
}

// 0190 and 0200 of every unit and item the file declared, the held registers
// and 0990, after the 0150 lines.
void TLivroFiscalDigital::FecharBloco0() {
  IniciarPasso("Registro 0990");
  std::vector<std::string> linhas;
  std::vector<std::string>* antes = fdestino;
  fdestino = &linhas;
  for (const TUnidadeEfd& u : funidade) {
    // UNID has six characters in the layout (0190, 0200 and the item
    // registers): a longer short name makes the file refused, mended on the unit.
    if (core::utf8Length(u.unid()) > 6)
      fcorrecoes.adicionar(fmensagem,
                           "Unidade " + std::to_string(u.cdunidade) + " - " + u.unid() +
                               " tem a sigla com mais de 6 caracteres, acima do que o registro 0190 comporta.",
                           {"unidade", u.cdunidade, "nmunidade"}, true);
    Escrever("0190", {u.unid(), u.descr()});
  }
  // CEST is a field of the layouts of 2017 on.
  const bool cest = flp1a.dtinicio >= core::Date::fromCivil(2017, 1, 1);
  for (const TItem& i : fitem) {
    std::vector<std::string> f = {std::to_string(i.cod_item), i.descr_item, i.cod_barra, i.cod_ant_item, i.unid_inv,
                                  i.tipo_item, i.cod_ncm, i.ex_ipi, i.cod_gen, i.cod_lst, i.aliq_icms};
    if (cest) f.push_back("");
    EscreverLinha("0200", LinhaEfd("0200", f));
  }
  // The chart accounts blocks C and D named go after the asset accounts.
  std::vector<std::string> plano;
  fdestino = &plano;
  Registro0500Plano(fcontasativo);
  fdestino = &linhas;
  fbloco0fim.insert(fbloco0fim.begin() + static_cast<std::ptrdiff_t>(std::min(fp0600, fbloco0fim.size())),
                    plano.begin(), plano.end());
  linhas.insert(linhas.end(), fbloco0fim.begin(), fbloco0fim.end());
  fbloco0fim.clear();
  ++fcontador["0990"];
  linhas.push_back(LinhaEfd("0990", {std::to_string(TotalBloco('0'))}));
  fdestino = antes;
  farquivo.insert(farquivo.begin() + static_cast<std::ptrdiff_t>(fp0150), linhas.begin(), linhas.end());
}

std::string VersaoLeiauteEfd(const core::Date& inicio) {
  const auto c = inicio.civil();
  // Until 2011 a version a year from 002 in 2009; 2012 had two (005 until
  // June, 006 from July); from 2013 on again one a year.
  const int codigo = c.year < 2012 ? c.year - 2007 : c.year == 2012 ? (c.month <= 6 ? 5 : 6) : c.year - 2006;
  std::string versao = std::to_string(std::max(codigo, 1));
  while (versao.size() < 3) versao.insert(versao.begin(), '0');
  return versao;
}

void TLivroFiscalDigital::Registro0000() {
  Escrever("0000", {VersaoLeiauteEfd(flp1a.dtinicio), flp1a.cdfinalidadesped, DataEfd(flp1a.dtinicio), DataEfd(flp1a.dtfinal),
                    cortarBloco0(core::trimBlanks(fempresa.rzsocial), 100), DocumentoParticipante(fempresa.nucnpj), "",
                    fsguf, SoDigitos(fempresa.nuinscest), std::to_string(fempresa.cdmunicipio),
                    fempresa.nuinscmunicipal, "", fempresa.cdind_perfil, fempresa.cdind_ativ});
}

void TLivroFiscalDigital::Registro0005() {
  // END, COMPL and BAIRRO have sixty characters in the layout, NUM ten: longer,
  // the file is refused.
  for (auto [texto, campo, nome, largura] :
       {std::tuple{&fempresa.dsendereco, "dsendereco", "o endereço", 60},
        std::tuple{&fempresa.dsnumero, "dsnumero", "o número", 10},
        std::tuple{&fempresa.dscomplemento, "dscomplemento", "o complemento", 60},
        std::tuple{&fempresa.nmbairro, "nmbairro", "o bairro", 60}})
    if (core::utf8Length(core::trimBlanks(*texto)) > static_cast<std::size_t>(largura))
      fcorrecoes.adicionar(fmensagem,
                           std::string("Está com ") + nome + " de mais de " + std::to_string(largura) +
                               " caracteres a empresa " + fempresa.nmempresa + ".",
                           {"empresa", fempresa.cdempresa, campo}, true);
  Escrever("0005", {cortarBloco0(fempresa.nmempresa, 60), SoDigitos(fempresa.nucep), fempresa.dsendereco,
                    fempresa.dsnumero, fempresa.dscomplemento, fempresa.nmbairro, SoDigitos(fempresa.nufone1),
                    SoDigitos(fempresa.nufax), fempresa.email});
}

void TLivroFiscalDigital::Registro0100() {
  const masterdata::TEmpresaContador& c = fempresa.contador;
  // The run was refused before it started without the CPF or the e-mail.
  const std::string cpf = SoDigitos(fempresa.ObterNucpfContador());
  // The firm's END, COMPL and BAIRRO have sixty characters in the layout:
  // longer, the file is refused; mended on the firm's supplier record.
  if (c.cdfornecedor != 0)
    for (auto [texto, campo, nome] : {std::tuple{&c.dsendereco, "dsendereco", "o endereço"},
                                      std::tuple{&c.dscomplemento, "dscomplemento", "o complemento"},
                                      std::tuple{&c.nmbairro, "nmbairro", "o bairro"}})
      if (core::utf8Length(core::trimBlanks(*texto)) > 60)
        fcorrecoes.adicionar(fmensagem,
                             std::string("Está com ") + nome + " de mais de 60 caracteres o contador " +
                                 core::trimBlanks(c.rzsocial) + ".",
                             {"fornecedor", c.cdfornecedor, campo}, true);
  Escrever("0100", {fempresa.ObterNmContador(), cpf, fempresa.nucrc, DocumentoParticipante(c.nucnpj),
                    SoDigitos(c.nucep), c.dsendereco, c.dsnumero, c.dscomplemento, c.nmbairro, SoDigitos(c.nufone1),
                    SoDigitos(c.nufax), c.email, c.cdmunicipio == 0 ? std::string() : std::to_string(c.cdmunicipio)});
}

// ---------------------------------------------------------------- participants

void TLivroFiscalDigital::ColetarParticipantes() {
  const bool pordata = fempresa.bogerarspedpordata == "S";
  auto rodar = [this](const std::string& sql, const std::string& fonte, const std::string& tipo) {
    if (fpgb) fpgb->setText(1, "Registro 0150 - Inserindo participante");
    ConsultarEfd(sql, P(), [&](TLinhaSql& q) { AdicionarParticipante(q, fonte, tipo); });
  };
  // 1: the company itself, when entries of the period have items tied to an outgoing invoice.
  if (ConsultarInteiroEfd("select count(*) from entrada e where e.cdempresa=:e and e.dtsaida between :i and :f and "
                          "exists (select 1 from itentrada i where i.cdempresa=e.cdempresa and i.cdentrada=e.cdentrada "
                          "and i.cdsaida is not null)",
                          P()) > 0) {
    const std::string cod = CodigoParticipante(fempresa.nucnpj, "", "empresa", fempresa.cdempresa);
    if (!fparticipante.ParticipanteExiste(cod)) {
      TParticipante& n = fparticipante.New();
      n.cod_part = cod;
      n.nome = core::trimBlanks(fempresa.rzsocial);
      n.cnpj = DocumentoParticipante(fempresa.nucnpj);
      n.ie = SoDigitos(fempresa.nuinscest);
      n.cduf = fempresa.cduf;
      n.cdmunicipio = fempresa.cdmunicipio;
      n.dsendereco = core::trimBlanks(fempresa.dsendereco);
      n.dsnumero = core::trimBlanks(fempresa.dsnumero);
      n.dscomplemento = core::trimBlanks(fempresa.dscomplemento);
      n.nmbairro = core::trimBlanks(fempresa.nmbairro);
    }
  }
  // 2, 3: the institutions and intermediaries of the book's 1601 rows.
  for (const char* coluna : {"cdfornecedorinstituicao", "cdfornecedorintermediador"})
    if (Registro1601NoLeiaute())
      rodar("select distinct " + colunasParticipante("fornecedor") +
                " from fornecedor p join r1601 r on r.cdempresa=p.cdempresa and r." + coluna +
                "=p.cdfornecedor where p.cdempresa=:e and r.cdlp1a=:l",
            "r1601", "fornecedor");
  auto documento = [&](const std::string& doc, const std::string& tabela) {
    const std::string d = doc == "saida" ? "s" : "n";
    std::string w = " where p.cdempresa=:e and coalesce(" + d + ".nudocfiscalicms,'') not in " + kForaParticipante;
    if (fparametro.boitemservico)
      w += " and " + d + ".dtsaida between :i and :f";
    else
      w += " and exists (select 1 from itlp1a t where t.cdempresa=" + d + ".cdempresa and t.cdlp1a=:l and t.cd" + doc +
           "=" + d + ".cd" + doc + " and t.cdtpimposto=1)";
    if (pordata) w += doc == "saida" ? " and s.dtemissao between :i and :f" : " and n.dtsaida between :i and :f";
    rodar("select distinct " + colunasParticipante(tabela) + " from " + tabela + " p join " + doc + " " + d + " on " +
              d + ".cdempresa=p.cdempresa and " + d + ".cd" + tabela + "=p.cd" + tabela + w,
          doc, tabela);
  };
  // 4, 5: outgoing invoices.
  documento("saida", "cliente");
  documento("saida", "fornecedor");
  // 6: the takers of the company's CT-e.
  ColetarTomadoresCte();
  // 7, 8: entries.
  documento("entrada", "fornecedor");
  documento("entrada", "cliente");
  // 9, 10: the parties of documents the period's invoices refer to.
  for (const char* tabela : {"cliente", "fornecedor"}) {
    const std::string t = tabela;
    std::string w = " where s.cdempresa=:e and coalesce(s.nudocfiscalicms,'') not in ('02','2D','65')";
    if (fparametro.boitemservico)
      w += " and s.dtsaida between :i and :f";
    else
      w += " and exists (select 1 from itlp1a t where t.cdempresa=s.cdempresa and t.cdlp1a=:l and "
           "t.cdsaida=s.cdsaida and t.cdtpimposto=1)";
    if (pordata) w += " and s.dtsaida between :i and :f";
    rodar("select " + colunasParticipante(t) +
              " from saida s join saidareferenciada r on r.cdempresa=s.cdempresa and r.cdsaida=s.cdsaida join saida o "
              "on o.cdempresa=r.cdempresa and o.cdsaida=r.cdsaidaorigem join " +
              t + " p on p.cdempresa=o.cdempresa and p.cd" + t + "=o.cd" + t + w + " union select " +
              colunasParticipante(t) +
              " from saida s join saidareferenciada r on r.cdempresa=s.cdempresa and r.cdsaida=s.cdsaida join entrada "
              "o on o.cdempresa=r.cdempresa and o.cdentrada=r.cdentradaorigem join " +
              t + " p on p.cdempresa=o.cdempresa and p.cd" + t + "=o.cd" + t + w,
          "saidareferenciada", t);
  }
  // The parties of the earlier entries the period's entries refer to (their C113 lines).
  for (const char* tabela : {"fornecedor", "cliente"}) {
    const std::string t = tabela;
    rodar("select distinct " + colunasParticipante(t) +
              " from entrada n join entradareferenciada r on r.cdempresa=n.cdempresa and r.cdentrada=n.cdentrada join "
              "entrada o on o.cdempresa=r.cdempresa and o.cdentrada=r.cdentradaorigem join " +
              t + " p on p.cdempresa=o.cdempresa and p.cd" + t + "=o.cd" + t +
              " where n.cdempresa=:e and n.dtsaida between :i and :f and n.nudocfiscalicms in "
              "('01','04','1B','55','56','98')" +
              (t == "cliente" ? " and coalesce(o.cdfornecedor,0)=0" : ""),
          "entradareferenciada", t);
  }
  // 11 to 14: the suppliers and customers of the book's asset rows, each under its own kind.
  rodar("select distinct " + colunasParticipante("fornecedor") +
            " from fornecedor p join lp1aciapi a on a.cdempresa=p.cdempresa and a.cdfornecedor=p.cdfornecedor where "
            "p.cdempresa=:e and a.cdlp1a=:l",
        "ciapientrada", "fornecedor");
  rodar("select distinct " + colunasParticipante("cliente") +
            " from cliente p join lp1aciapi a on a.cdempresa=p.cdempresa and a.cdcliente=p.cdcliente where "
            "p.cdempresa=:e and a.cdlp1a=:l",
        "ciapisaida", "cliente");
}

void TLivroFiscalDigital::ColetarTomadoresCte() {
  if (fpgb) fpgb->setText(1, "Registro 0150 - Inserindo participante");
  ConsultarEfd("select distinct c.nucte, c.cdctetptomador, " + colunasParticipante("cliente") +
                   " from cte c left join cliente p on p.cdempresa=c.cdempresa and p.cdcliente=case c.cdctetptomador "
                   "when 1 then c.cdremetente when 2 then c.cdexpedidor when 3 then c.cdrecebedor when 4 then "
                   "c.cddestinatario when 5 then c.cdtomador end where c.cdempresa=:e and coalesce(c.nustdocumento,'') "
                   "not in ('02','03','04','05') and c.dtemissao between :i and :f order by c.nucte",
               P(), [this](TLinhaSql& q) { AdicionarParticipante(q, "cte", "cliente"); });
}

void TLivroFiscalDigital::ColetarFornecedoresTransporte() {
  ConsultarEfd("select distinct " + colunasParticipante("fornecedor") +
                   " from fornecedor p join entrada s on s.cdempresa=p.cdempresa and s.cdfornecedor=p.cdfornecedor "
                   "where p.cdempresa=:e and s.nudocfiscalicms in ('08','57','67','07') and s.dtsaida between :i and :f",
               P(), [this](TLinhaSql& q) { AdicionarParticipante(q, "entrada", "fornecedor"); });
}

void TLivroFiscalDigital::AdicionarParticipante(TLinhaSql& q, const std::string& fonte, const std::string& tipo) {
  if (fpgb) fpgb->step(1, "Registro 0150 - Inserindo participante");
  if (fonte == "cte") {
    const std::int64_t t = q.i("cdctetptomador");
    if (t < 1 || t > 5 || q.i("cdcliente") == 0) {
      fcorrecoes.bloquear(fmensagem, "Tomador de servição não definido para o Ct-e " + q.s("nucte") + ".");
      return;
    }
  }
  const std::string nome = q.s("rzsocial");
  // The participant's own form mends what is said of it.
  const std::int64_t codigo = q.i("cd" + tipo);
  auto erro = [&](std::string linha, const char* campo, bool bloqueia = false) {
    fcorrecoes.adicionar(fmensagem, std::move(linha), {tipo, codigo, campo}, bloqueia);
  };
  if (!nome.empty() && nome[0] == ' ') erro("Possui espaço no inicio do campo o " + tipo + " " + nome + ".", "rzsocial");
  const std::string end = q.s("dsendereco"), bairro = q.s("nmbairro");
  if (end.empty())
    erro("Está com o endereço vazio o " + tipo + " " + nome + ".", "dsendereco", true);
  else if (end[0] == ' ')
    erro("Está com o endereço vazio no início o " + tipo + " " + nome + ".", "dsendereco");
  if (bairro.empty())
    erro("Está com o bairro vazio o " + tipo + " " + nome + ".", "nmbairro");
  else if (bairro[0] == ' ')
    erro("Está com o bairro vazio no início o " + tipo + " " + nome + ".", "nmbairro");
  // END and BAIRRO have sixty characters in the layout: longer, the file is refused.
  if (core::utf8Length(core::trimBlanks(end)) > 60)
    erro("Está com o endereço de mais de 60 caracteres o " + tipo + " " + nome + ".", "dsendereco", true);
  if (core::utf8Length(core::trimBlanks(bairro)) > 60)
    erro("Está com o bairro de mais de 60 caracteres o " + tipo + " " + nome + ".", "nmbairro", true);
  if (q.i("cdmunicipio") == 0)
    erro("Está com o código da cidade vazio o " + tipo + " " + nome + ".", "cdmunicipio", true);
  const std::string cod = CodigoParticipante(q, tipo);
  if (fparticipante.ParticipanteExiste(cod)) return;
  const std::string cnpj = DocumentoParticipante(q.s("nucnpj")), cpf = DocumentoParticipante(q.s("nucpf"));
  if (cnpj.empty() && cpf.empty() && q.i("cduf") != 99)
    erro("Participante " + tipo + " " + nome + " sem cnpj e cpf. Favor alterar o cadastro para continuar.",
         core::trimBlanks(q.s("tppessoa")) == "F" ? "nucpf" : "nucnpj", true);
  if (cod.empty()) {
    fcorrecoes.bloquear(fmensagem, "Participante " + tipo + " " + nome + " em " + fonte + " sem código.");
    return;
  }
  const std::int64_t municipio = q.i("cdmunicipio");
  if (municipio == 0)
    throw core::ValidationError("Participante " + tipo + " " + core::trimBlanks(nome) + " em " + fonte +
                                " está com a cidade vazia.");
  TParticipante& n = fparticipante.New();
  n.cod_part = cod;
  n.nome = core::trimBlanks(nome);
  n.cnpj = cnpj;
  n.cpf = cpf;
  n.ie = SoDigitos(q.s("nuinscest"));
  n.cduf = static_cast<std::int32_t>(q.i("cduf"));
  n.cdmunicipio = static_cast<std::int32_t>(municipio);
  n.cdpais = q.i("cdpais") == 0 ? 1058 : static_cast<std::int32_t>(q.i("cdpais"));
  n.dsendereco = core::trimBlanks(end);
  n.dsnumero = core::trimBlanks(q.s("dsnumero"));
  n.dscomplemento = core::trimBlanks(q.s("dscomplemento"));
  n.nmbairro = core::trimBlanks(bairro);
  if (n.cdpais != 1058 && municipio != 1 && municipio != 9999999)
    fmensagem.push_back("Participante " + tipo + " " + n.nome + " está com o país " +
                        TGetSQL::getStr("select nmpais from pais where cdpais=:p", {{"p", n.cdpais}}) + " e a cidade " +
                        TGetSQL::getStr("select nmmunicipio from municipio where cdmunicipio=:m", {{"m", municipio}}) +
                        ".");
}

void TLivroFiscalDigital::Registro0150() {
  for (const TParticipante& p : fparticipante.items)
    Escrever("0150", {p.cod_part, p.nome, std::to_string(p.cdpais == 0 ? 1058 : p.cdpais), p.cnpj, p.cpf, p.ie,
                      std::to_string(p.cdmunicipio), p.suframa, p.dsendereco, p.dsnumero, p.dscomplemento, p.nmbairro});
}

// ---------------------------------------------------------------- units and items

int TLivroFiscalDigital::IndiceUnidade(std::int32_t cdunidade) const {
  for (std::size_t i = 0; i < funidade.size(); ++i)
    if (funidade[i].cdunidade == cdunidade) return static_cast<int>(i);
  return -1;
}

void TLivroFiscalDigital::AdicionarUnidade(std::int32_t cdunidade, const std::string& nm, const std::string& ds) {
  if (cdunidade == 0 || IndiceUnidade(cdunidade) >= 0) return;
  funidade.push_back({cdunidade, core::trimBlanks(nm), core::trimBlanks(ds)});
}

namespace {

// The item selections' product columns.
const char* const kColunasItem =
    "p.cdproduto, p.nmproduto, p.cdunidade, p.alicms, p.cdtpitem, p.nuclfiscal, p.cdgeneroitem";

}  // namespace

void TLivroFiscalDigital::ColetarUnidades() {
  const std::string u = "select distinct un.cdunidade, un.nmunidade, un.dsunidade from ";
  const std::string semServico = fparametro.boitemservico ? "" : " and coalesce(tp.boservico,'N')<>'S'";
  std::string modelos;
  if (!fparametro.boitem)
    modelos = " and coalesce(s.nudocfiscalicms,'') not in ('55','65','06','66','22','21','28','08','67','57','29')";
  else if (fparametro.boitemservico)
    modelos = " and s.nudocfiscalicms in ('01','04','1B','55','65','56','98')";
  else
    modelos = " and s.nudocfiscalicms in ('01','04','1B','55','65')";
  const std::pair<const char*, std::string> fontes[] = {
      {"saida", u +
                    "saida s join itsaida i on i.cdempresa=s.cdempresa and i.cdsaida=s.cdsaida join produto p on "
                    "p.cdempresa=i.cdempresa and p.cdproduto=i.cdproduto join unidade un on un.cdempresa=p.cdempresa "
                    "and un.cdunidade=p.cdunidade left join tpproduto tp on tp.cdempresa=p.cdempresa and "
                    "tp.cdtpproduto=p.cdtpproduto where s.cdempresa=:e and s.dtemissao between :i and :f and exists "
                    "(select 1 from itlp1a t where t.cdempresa=s.cdempresa and t.cdsaida=s.cdsaida)" +
                    modelos + semServico},
      {"cupom", u + "saida s join itsaida i on i.cdempresa=s.cdempresa and i.cdsaida=s.cdsaida join produto p on "
                    "p.cdempresa=i.cdempresa and p.cdproduto=i.cdproduto join unidade un on un.cdempresa=p.cdempresa "
                    "and un.cdunidade=p.cdunidade where s.cdempresa=:e and s.dtemissao between :i and :f and "
                    "s.nudocfiscalicms in ('02','2D')"},
      {"entrada", u +
                      "entrada s join itentrada i on i.cdempresa=s.cdempresa and i.cdentrada=s.cdentrada join "
                      "produto p on p.cdempresa=i.cdempresa and p.cdproduto=i.cdproduto join unidade un on "
                      "un.cdempresa=p.cdempresa and un.cdunidade=p.cdunidade left join tpproduto tp on "
                      "tp.cdempresa=p.cdempresa and tp.cdtpproduto=p.cdtpproduto where s.cdempresa=:e and s.dtsaida "
                      "between :i and :f and coalesce(s.nudocfiscalicms,'') not in "
                      "('02','06','66','22','21','28','08','07','67','57','29','65','98')" +
                      semServico},
      {"ciapi", u + "lp1aciapi a join produto p on p.cdempresa=a.cdempresa and p.cdproduto=a.cdproduto join unidade "
                    "un on un.cdempresa=p.cdempresa and un.cdunidade=p.cdunidade where a.cdempresa=:e and "
                    "a.cdlp1a=:l"}};
  for (const auto& [fonte, sql] : fontes) {
    if (fpgb) fpgb->setText(1, std::string("Registro 0190 - ") + fonte);
    ConsultarEfd(sql, P(), [this](TLinhaSql& q) {
      AdicionarUnidade(static_cast<std::int32_t>(q.i("cdunidade")), q.s("nmunidade"), q.s("dsunidade"));
    });
  }
}

bool TLivroFiscalDigital::ItemExiste(std::int32_t cdproduto) const {
  for (const TItem& i : fitem)
    if (i.cod_item == cdproduto) return true;
  return false;
}

void TLivroFiscalDigital::AdicionarItem(TLinhaSql& q) {
  AdicionarItem(static_cast<std::int32_t>(q.i("cdproduto")), q.s("nmproduto"), q.s("nuclfiscal"), q.s("cdtpitem"),
                static_cast<std::int32_t>(q.i("cdunidade")));
}

void TLivroFiscalDigital::AdicionarItem(std::int32_t cd, const std::string& nm, const std::string& ncm,
                                        const std::string& cdtpitem, std::int32_t un) {
  if (cd == 0 || ItemExiste(cd)) return;
  const std::string tipo = core::trimBlanks(cdtpitem);
  const std::string id = "Produto " + std::to_string(cd) + " - " + nm;
  // The product's form mends what is said of it.
  auto erro = [&](std::string linha, const char* campo, bool bloqueia = false) {
    fcorrecoes.adicionar(fmensagem, std::move(linha), {"produto", cd, campo}, bloqueia);
  };
  // The file carries the NCM's digits: only a count other than 8 there is
  // refused (the points of a typed NCM are a warning).
  if (!ncm.empty() && ncm.size() != 8)
    erro(id + "\restá com a quantidade de digitos diferente de 8 no NCM.", "nuclfiscal", SoDigitos(ncm).size() != 8);
  if (ftpitemncm.empty())
    ConsultarEfd("select cdtpitem, bonuclfiscal from tpitem", {},
                 [this](TLinhaSql& t) { ftpitemncm[core::trimBlanks(t.s("cdtpitem"))] = t.s("bonuclfiscal") == "S"; });
  if (ncm.empty() && ftpitemncm[tipo])
    erro(id + "\rNCM é um campo obrigatório no cadastro deste produto quando o tipo de item for \"" + tipo + "\".",
         "nuclfiscal");
  if (tipo.empty()) erro(id + " tipo de item é um campo obrigatório no cadastro de produto.", "cdtpitem", true);
  TItem item;
  item.cod_item = cd;
  item.descr_item = core::trimBlanks(nm);
  if (un != 0) {
    if (IndiceUnidade(un) < 0)
      ConsultarEfd("select cdunidade, nmunidade, dsunidade from unidade where cdempresa=:e and cdunidade=:u",
                   {{"e", session().cdempresa()}, {"u", un}}, [this](TLinhaSql& u) {
                     AdicionarUnidade(static_cast<std::int32_t>(u.i("cdunidade")), u.s("nmunidade"), u.s("dsunidade"));
                   });
    const int k = IndiceUnidade(un);
    item.unid_inv = k >= 0 ? funidade[static_cast<std::size_t>(k)].unid() : std::to_string(un);
  } else {
    // UNID_INV is required in 0200: a file with it empty is refused by the validator.
    erro(id + " unidade é um campo obrigatório no cadastro de produto.", "cdunidade", true);
  }
  std::string t2 = tipo.substr(0, std::min<std::size_t>(2, tipo.size()));
  while (!t2.empty() && t2.size() < 2) t2.insert(t2.begin(), '0');
  item.tipo_item = t2;
  item.cod_ncm = SoDigitos(ncm);
  item.cod_gen = item.cod_ncm.substr(0, std::min<std::size_t>(2, item.cod_ncm.size()));
  fitem.push_back(std::move(item));
}

void TLivroFiscalDigital::ColetarItens() {
  const std::string sel = std::string("select distinct ") + kColunasItem + " from ";
  const std::string semServico = fparametro.boitemservico ? "" : " and coalesce(tp.boservico,'N')<>'S'";
  const std::string tpproduto = " left join tpproduto tp on tp.cdempresa=p.cdempresa and tp.cdtpproduto=p.cdtpproduto";
  const std::string saidaItens =
      "saida s join itsaida i on i.cdempresa=s.cdempresa and i.cdsaida=s.cdsaida join produto p on "
      "p.cdempresa=i.cdempresa and p.cdproduto=i.cdproduto left join tpsaida ts on ts.cdempresa=s.cdempresa and "
      "ts.cdtpsaida=s.cdtpsaida";
  const std::string entradaItens =
      "entrada s join itentrada i on i.cdempresa=s.cdempresa and i.cdentrada=s.cdentrada join produto p on "
      "p.cdempresa=i.cdempresa and p.cdproduto=i.cdproduto" +
      tpproduto;
  const std::pair<const char*, std::string> fontes[] = {
      {"saida", sel + saidaItens +
                    " where s.cdempresa=:e and s.dtemissao between :i and :f and coalesce(ts.boiss,'N')<>'S' and "
                    "coalesce(s.nudocfiscalicms,'') not in ('2D','06','66','28','67','57','08','22','21','29')" +
                    (fparametro.boitem ? "" : " and coalesce(s.nudocfiscalicms,'') not in ('55','65')")},
      {"saidasped0460", sel + saidaItens +
                            " join spedc197ajuste a on a.cdempresa=i.cdempresa and "
                            "a.cdspedc197ajuste=i.cdspedc197ajuste where s.cdempresa=:e and s.dtemissao between :i "
                            "and :f and s.nudocfiscalicms='55' and s.boicmsajusteitem='S' and "
                            "coalesce(ts.boiss,'N')<>'S'"},
      {"entrada", sel + entradaItens +
                      " where s.cdempresa=:e and s.dtsaida between :i and :f and coalesce(s.nudocfiscalicms,'') not in "
                      "('2D','02','06','07','08','21','22','28','29','57','62','65','66','67','98')" +
                      semServico},
      {"cteentrada", sel + entradaItens +
                         " where s.cdempresa=:e and s.dtsaida between :i and :f and i.vlicmsajuste>0 and "
                         "s.nudocfiscalicms in ('08','57','67','07')" +
                         semServico},
      {"ciapi", sel + "lp1aciapi a join produto p on p.cdempresa=a.cdempresa and p.cdproduto=a.cdproduto where "
                      "a.cdempresa=:e and a.cdlp1a=:l"},
      {"cupom", sel +
                    "saida s join itsaida i on i.cdempresa=s.cdempresa and i.cdsaida=s.cdsaida join produto p on "
                    "p.cdempresa=i.cdempresa and p.cdproduto=i.cdproduto where s.cdempresa=:e and s.dtemissao between "
                    ":i and :f and s.nudocfiscalicms='2D'"}};
  for (const auto& [fonte, sql] : fontes) {
    if (fpgb) fpgb->setText(1, std::string("Registro 0200 - ") + fonte);
    ConsultarEfd(sql, P(), [this](TLinhaSql& q) {
      if (ItemExiste(static_cast<std::int32_t>(q.i("cdproduto")))) return;
      const std::string tipo = core::trimBlanks(q.s("cdtpitem"));
      if ((tipo == "1" || tipo == "01") && q.s("nuclfiscal").empty())
        fmensagem.push_back("O tipo de item é matéria-prima mas não está configurado o ncm do produto " +
                            std::to_string(q.i("cdproduto")) + " " + q.s("nmproduto") + ".");
      AdicionarItem(q);
    });
  }
  // The production registers of block K: the book's rows and their products.
  const platform::db::Params livro = {{"e", session().cdempresa()}, {"l", flp1a.cdlp1a}};
  flp1a.k200.LerSql("select * from k200 where cdempresa=:e and cdlp1a=:l order by cdk200", livro);
  flp1a.k230.LerSql("select * from k230 where cdempresa=:e and cdlp1a=:l order by cdk230", livro);
  fiscal::Tk235List consumo;
  consumo.LerSql(
      "select m.* from k235 m join k230 k on k.cdempresa=m.cdempresa and k.cdk230=m.cdk230 where "
      "m.cdempresa=:e and k.cdlp1a=:l order by m.cdk235",
      livro);
  for (auto& m : consumo.items)
    for (auto& k : flp1a.k230.items)
      if (k->cdk230 == m->cdk230) {
        k->k235.items.push_back(std::move(m));
        break;
      }
  for (const char* sql :
       {"select distinct p.cdproduto, p.nmproduto, p.cdunidade, p.alicms, p.cdtpitem, p.nuclfiscal, p.cdgeneroitem "
        "from k200 k join produto p on p.cdempresa=k.cdempresa and p.cdproduto=k.cdproduto where k.cdempresa=:e and "
        "k.cdlp1a=:l",
        "select distinct p.cdproduto, p.nmproduto, p.cdunidade, p.alicms, p.cdtpitem, p.nuclfiscal, p.cdgeneroitem "
        "from k230 k join produto p on p.cdempresa=k.cdempresa and p.cdproduto=k.cdproduto where k.cdempresa=:e and "
        "k.cdlp1a=:l",
        "select distinct p.cdproduto, p.nmproduto, p.cdunidade, p.alicms, p.cdtpitem, p.nuclfiscal, p.cdgeneroitem "
        "from k235 m join k230 k on k.cdempresa=m.cdempresa and k.cdk230=m.cdk230 join produto p on "
        "p.cdempresa=m.cdempresa and p.cdproduto=m.cdproduto where m.cdempresa=:e and k.cdlp1a=:l"})
    ConsultarEfd(sql, P(), [this](TLinhaSql& q) { AdicionarItem(q); });
}

// ---------------------------------------------------------------- assets, notes, accounts

void TLivroFiscalDigital::Registro0300() {
  if (fpgb) fpgb->setText(1, "Registro 0300 - Ciapi");
  ConsultarEfd(
      "select a.cdindividualbem, a.cdtpmercadoriaativo, a.cdproduto, p.nmproduto, p.dsfuncaobem, p.nuvidautil, "
      "p.cdcontaativo, g.cdcontaativo as cdcontaativogrupo, c.nunivel, c.cdcntcusto from lp1aciapi a join produto p "
      "on p.cdempresa=a.cdempresa and p.cdproduto=a.cdproduto left join cntcusto c on c.cdempresa=p.cdempresa and "
      "c.cdcntcusto=p.cdcntcusto left join grupo g on g.cdempresa=p.cdempresa and g.cdgrupo=p.cdgrupo where "
      "a.cdempresa=:e and a.cdlp1a=:l order by a.cdlp1aciapi",
      P(), [this, declarados = std::set<std::string>()](TLinhaSql& q) mutable {
        // 0300 is keyed by the asset's code: an asset in two rows of the book (its
        // balance and another movement) is declared once; each row keeps its G125.
        if (!declarados.insert(q.s("cdindividualbem")).second) return;
        const std::string conta = q.s("cdcontaativo").empty() ? q.s("cdcontaativogrupo") : q.s("cdcontaativo");
        Escrever("0300", {q.s("cdindividualbem"), q.s("cdtpmercadoriaativo"), core::trimBlanks(q.s("nmproduto")), "",
                          conta, "48"});
        if (q.i("cdcntcusto") == 0)
          fmensagem.push_back("Ciapi - Ativo imobilizado " + std::to_string(q.i("cdproduto")) + " - " +
                              q.s("nmproduto") + " sem centro de custo.");
        Escrever("0305", {q.s("nunivel"), core::trimBlanks(q.s("dsfuncaobem")), q.s("nuvidautil")});
      });
}

void TLivroFiscalDigital::Registro0450() {
  std::set<std::string> escritos;
  // The complements of every goods document whose C100 carries a C110: the
  // book's documents of the goods models, and the entries of the period.
  for (const char* doc : {"entrada", "saida"}) {
    const std::string d = doc;
    const std::string doPeriodo = d == "entrada" ? " or s.dtsaida between :i and :f" : "";
    ConsultarEfd(
        "select x.cdefd0450, x.nmefd0450 from efd0450 x join " + d +
            "efd0450 n on n.cdempresa=x.cdempresa "
            "and n.cdefd0450=x.cdefd0450 join " +
            d + " s on s.cdempresa=n.cdempresa and s.cd" + d + "=n.cd" + d +
            " where x.cdempresa=:e and s.nudocfiscalicms in ('01','04','1B','55') and (exists (select 1 from itlp1a "
            "t where t.cdempresa=s.cdempresa and t.cdlp1a=:l and t.cd" +
            d + "=s.cd" + d + " and t.cdtpimposto=1)" + doPeriodo + ") group by x.cdefd0450, x.nmefd0450",
        P(), [&](TLinhaSql& q) {
          if (escritos.insert(q.s("cdefd0450")).second) Escrever("0450", {q.s("cdefd0450"), q.s("nmefd0450")});
        });
  }
  const platform::db::Params p = P();
  const std::int64_t saidas = ConsultarInteiroEfd(
      "select count(*) from saida s join saidareferenciada r on r.cdempresa=s.cdempresa and "
      "r.cdsaida=s.cdsaida where s.cdempresa=:e and s.dtemissao between :i and :f and "
      "s.nudocfiscalicms in ('01','04','1B','55') and (r.cdsaidaorigem is not null or r.cdentradaorigem is not null)",
      p);
  const std::int64_t entradas =
      saidas > 0 ? 0
                 : ConsultarInteiroEfd(
                       "select count(*) from entrada e where e.cdempresa=:e and e.dtsaida between :i and :f and "
                       "e.nudocfiscalicms in ('01','04','1B','55') and (exists (select 1 from itentrada i where i.cdempresa=e.cdempresa and i.cdentrada=e.cdentrada "
                       "and i.cdsaida is not null) or exists (select 1 from entradareferenciada r where "
                       "r.cdempresa=e.cdempresa and r.cdentrada=e.cdentrada and r.cdentradaorigem is not null))",
                       p);
  // Only the goods documents whose C100 takes a C110 name the code of their references
  // (an NFC-e gets none): declared for anything else, it would name nothing.
  if (saidas + entradas > 0 && escritos.insert("1000").second)
    Escrever("0450", {"1000", "DOCUMENTO FISCAL REFERENCIADO"});
}

void TLivroFiscalDigital::Registro0460() {
  // Each observation once, whether entries or invoices name it, through
  // their items or, for an adjustment of the whole document, the document
  // itself (its C195 names the observation as well).
  ConsultarEfd(
      "select o.cdsped0460, o.nmsped0460 from sped0460 o where o.cdempresa=:e and o.cdsped0460 in (select "
      "a.cdsped0460 from spedc197ajuste a join itentrada i on i.cdempresa=a.cdempresa and "
      "i.cdspedc197ajuste=a.cdspedc197ajuste join entrada n on n.cdempresa=i.cdempresa and n.cdentrada=i.cdentrada "
      "where a.cdempresa=:e and n.dtsaida between :i and :f union select a.cdsped0460 from spedc197ajuste a join "
      "itsaida i on i.cdempresa=a.cdempresa and i.cdspedc197ajuste=a.cdspedc197ajuste join saida s on "
      "s.cdempresa=i.cdempresa and s.cdsaida=i.cdsaida where a.cdempresa=:e and s.dtemissao between :i and :f "
      "union select a.cdsped0460 from spedc197ajuste a join entrada n on n.cdempresa=a.cdempresa and "
      "n.cdspedc197ajuste=a.cdspedc197ajuste where a.cdempresa=:e and coalesce(n.boicmsajusteitem,'N')<>'S' and "
      "coalesce(n.vlicmsajuste,0)<>0 and n.dtsaida between :i and :f union select a.cdsped0460 from spedc197ajuste "
      "a join saida s on s.cdempresa=a.cdempresa and s.cdspedc197ajuste=a.cdspedc197ajuste where a.cdempresa=:e and "
      "coalesce(s.boicmsajusteitem,'N')<>'S' and coalesce(s.vlicmsajuste,0)<>0 and s.dtemissao between :i and :f) "
      "order by o.cdsped0460",
      P(), [this](TLinhaSql& q) {
        Escrever("0460", {q.s("cdsped0460"), q.s("nmsped0460")});
      });
}

void TLivroFiscalDigital::Registro0500() {
  if (fpgb) fpgb->setText(1, "Registro 0500 - Plano Conta");
  struct Conta {
    std::string cdcontaativo, nmcontaativo, cdnaturezaconta, cdindicadortpconta, nucontaativo;
  };
  std::vector<Conta> contas;
  auto listada = [&contas](const std::string& c) {
    for (const Conta& k : contas)
      if (k.cdcontaativo == c) return true;
    return false;
  };
  ConsultarEfd(
      "select p.cdproduto, p.nmproduto, p.cdcontaativo, p.nucontaativo, p.nmcontaativo, p.cdnaturezaconta, "
      "p.cdindicadortpconta, p.cdcntcusto, p.nuvidautil, p.dsfuncaobem, g.cdcontaativo as g_cdcontaativo, "
      "g.nucontaativo as g_nucontaativo, g.nmcontaativo as g_nmcontaativo, g.cdnaturezaconta as g_cdnaturezaconta, "
      "g.cdindicadortpconta as g_cdindicadortpconta from lp1aciapi a join produto p on p.cdempresa=a.cdempresa and "
      "p.cdproduto=a.cdproduto left join grupo g on g.cdempresa=p.cdempresa and g.cdgrupo=p.cdgrupo where "
      "a.cdempresa=:e and a.cdlp1a=:l order by a.cdlp1aciapi",
      P(), [&](TLinhaSql& q) {
        const std::string id = std::to_string(q.i("cdproduto")) + " - " + q.s("nmproduto") + ".";
        auto falta = [&](const char* campo, bool vazio) {
          if (vazio)
            fmensagem.push_back(std::string("Obrigatório o preencimento do campo ") + campo + " no produto\r" + id);
        };
        auto ambos = [&q](const std::string& c) { return q.s(c).empty() && q.s("g_" + c).empty(); };
        falta("Conta Ativo", ambos("cdcontaativo"));
        falta("Nível da Conta Ativo", q.i("nucontaativo") == 0 && q.i("g_nucontaativo") == 0);
        falta("Nome da Conta Ativo", ambos("nmcontaativo"));
        falta("Natureza da Conta", ambos("cdnaturezaconta"));
        falta("Indicador do Tipo de Conta", ambos("cdindicadortpconta"));
        falta("Centro de Custo", q.i("cdcntcusto") == 0);
        falta("Vida Util", q.i("nuvidautil") == 0);
        falta("Função do Bem", q.s("dsfuncaobem").empty());
        const std::string pre = q.s("cdcontaativo").empty() ? "g_" : "";
        const std::string conta = q.s(pre + "cdcontaativo");
        if (conta.empty() || listada(conta)) return;
        contas.push_back({conta, q.s(pre + "nmcontaativo"), q.s(pre + "cdnaturezaconta"),
                          q.s(pre + "cdindicadortpconta"), q.s(pre + "nucontaativo")});
      });
  for (const Conta& c : contas) {
    fcontasativo.insert(c.cdcontaativo);
    // NOME_CTA has sixty characters in the layout: a longer name makes the file refused.
    if (core::utf8Length(core::trimBlanks(c.nmcontaativo)) > 60)
      fcorrecoes.bloquear(fmensagem, "Conta " + c.cdcontaativo + " - " + core::trimBlanks(c.nmcontaativo) +
                                         " tem o nome com mais de 60 caracteres, acima do que o registro 0500 comporta.");
    Escrever("0500", {DataEfd(flp1a.dtinicio), c.cdnaturezaconta, c.cdindicadortpconta, c.nucontaativo, c.cdcontaativo,
                      c.nmcontaativo});
  }
}

std::string TLivroFiscalDigital::ContaDoPlano(std::int32_t cdcfop, const std::string& nustpis) {
  std::string conta = fplcontabil0500.Obtercod_cta(cdcfop, "cdcfop", nustpis);
  if (!conta.empty() && std::find(fcontasusadas.begin(), fcontasusadas.end(), conta) == fcontasusadas.end())
    fcontasusadas.push_back(conta);
  return conta;
}

void TLivroFiscalDigital::Registro0500Plano(const std::set<std::string>& declaradas) {
  for (const std::string& conta : fcontasusadas) {
    if (declaradas.count(conta)) continue;
    for (const auto& c : fplcontabil0500) {
      if (c->dsconta != conta) continue;
      const std::string natureza = core::trimBlanks(c->cdtpplcontabil0500);
      std::string nivel = c->nunivel > 0 ? std::to_string(c->nunivel) : std::string();
      Escrever("0500", {DataEfd(c->dtplcontabil0500.isEmpty() ? flp1a.dtinicio : c->dtplcontabil0500),
                        natureza.size() == 1 ? "0" + natureza : natureza, c->tpindcta == "S" ? "S" : "A", nivel,
                        conta, core::trimBlanks(c->nmplcontabil0500)});
      break;
    }
  }
}

void TLivroFiscalDigital::Registro0600() {
  if (fpgb) fpgb->setText(1, "Registro 0600 - Centro Custo");
  ConsultarEfd(
      "select c.cdcntcusto, c.nunivel, c.nmcntcusto from lp1aciapi a join produto p on p.cdempresa=a.cdempresa and "
      "p.cdproduto=a.cdproduto join cntcusto c on c.cdempresa=p.cdempresa and c.cdcntcusto=p.cdcntcusto where "
      "a.cdempresa=:e and a.cdlp1a=:l group by c.cdcntcusto, c.nunivel, c.nmcntcusto",
      P(), [this](TLinhaSql& q) {
        // CCUS has sixty characters in the layout: a longer name makes the file refused.
        const std::string nome = core::trimBlanks(q.s("nmcntcusto"));
        if (core::utf8Length(nome) > 60)
          fcorrecoes.adicionar(fmensagem,
                               "Centro de custo " + q.s("nunivel") + " - " + nome +
                                   " tem o nome com mais de 60 caracteres, acima do que o registro 0600 comporta.",
                               {"cntcusto", q.i("cdcntcusto"), "nmcntcusto"}, true);
        Escrever("0600", {DataEfd(flp1a.dtinicio), q.s("nunivel"), nome});
      });
}

}  // namespace orvane::sped
