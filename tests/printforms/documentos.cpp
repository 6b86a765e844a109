/*
 * Fills a note with fixed sample data and provides the paths the printed-form tests read from and
 * write to. preencher sets header, issuer and recipient, adds the totals up while it creates the
 * items, and derives the access key last, because the key is assembled from fields set before it.
 * chave cuts that key out of the identifier, so it needs a filled note. pastaNova empties and
 * recreates one folder per name below a directory named after the process.
 */
#include "tests/printforms/documentos.h"

#include <cstdlib>
#include <unistd.h>

namespace orvane::testprint {

using namespace dfe::nfe;
using core::Currency;
using core::DateTime;

namespace {

// The check digit of an access key (modulo 11, weights 2 to 9 from the right).
int digito(const std::string& k43) {
  // Digits "12" give 2*2 + 1*3 = 7, so the remainder is 7 and the digit 11 - 7 = 4.
  int soma = 0, peso = 2;
  for (auto it = k43.rbegin(); it != k43.rend(); ++it) {
    soma += (*it - '0') * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  const int r = soma % 11;
  // Remainders 0 and 1 would give 11 and 10, which do not fit one digit, so both become 0.
  return r < 2 ? 0 : 11 - r;
}

// Needs a non-negative v of at most n digits, since the padding length is unsigned: zeros(1234, 9)
// gives "000001234".
std::string zeros(long long v, int n) {
  std::string s = std::to_string(v);
  return std::string(static_cast<std::size_t>(n) - s.size(), '0') + s;
}

}  // namespace

// Expects a fresh note: totals are added to, not reset.
void preencher(TNFe& n, int itens, int modelo, int numero) {
  TIde& ide = n.Ide;
  ide.cUF = 35;
  ide.cNF = 10203040;
  ide.natOp = "VENDA DE MERCADORIA";
  ide.indPag = TpcnIndicadorPagamento::ipPrazo;
  ide.modelo = modelo;
  ide.serie = 1;
  ide.nNF = numero;
  ide.dEmi = DateTime::fromCivil(2025, 6, 10, 10, 30, 0);
  ide.dSaiEnt = modelo == 55 ? DateTime::fromCivil(2025, 6, 10, 11, 0, 0) : DateTime();
  ide.tpNF = dfe::TTipoNFe::tnSaida;
  ide.cMunFG = 3550308;
  ide.tpImp = modelo == 55 ? dfe::TZAZiTipoImpressao::tiRetrato : dfe::TZAZiTipoImpressao::tiNFCe;
  ide.tpEmis = dfe::TZAZiTipoEmissao::teNormal;
  ide.tpAmb = dfe::TZAZiTipoAmbiente::taProducao;
  ide.verProc = "1.0";
  TEmit& e = n.Emit;
  e.CNPJCPF = "12345678000195";
  e.xNome = "EMPRESA TESTE LTDA";
  e.xFant = "EMPRESA TESTE";
  e.EnderEmit.xLgr = "RUA DAS FLORES";
  e.EnderEmit.nro = "100";
  e.EnderEmit.xBairro = "CENTRO";
  e.EnderEmit.cMun = 3550308;
  e.EnderEmit.xMun = "São Paulo";
  e.EnderEmit.UF = "SP";
  e.EnderEmit.CEP = 1001000;
  e.EnderEmit.fone = "1133334444";
  e.IE = "110042490114";
  e.CRT = TpcnCRT::crtRegimeNormal;
  if (modelo == 55) {
    TDest& d = n.Dest;
    d.CNPJCPF = "11222333000181";
    d.xNome = "CLIENTE TESTE SA";
    d.EnderDest.xLgr = "AVENIDA BRASIL";
    d.EnderDest.nro = "2000";
    d.EnderDest.xBairro = "JARDIM";
    d.EnderDest.cMun = 3550308;
    d.EnderDest.xMun = "São Paulo";
    d.EnderDest.UF = "SP";
    d.EnderDest.CEP = 1310100;
    d.IE = "987654321000";
  }
  n.Transp.modFrete = TpcnModalidadeFrete::mfSemFrete;
  n.infNFe.Versao = 4.00;
  for (int i = 1; i <= itens; ++i) {
    TDetCollectionItem& d = n.Det.New();
    TProd& p = d.Prod;
    p.nItem = i;
    p.cProd = "P" + std::to_string(i);
    p.xProd = "PRODUTO DE TESTE " + std::to_string(i);
    p.NCM = "84713012";
    p.CFOP = "5102";
    p.uCom = "UN";
    p.qCom = Currency::fromUnits(2);
    p.vUnCom = 50.0;
    p.vProd = Currency::fromUnits(100);
    p.uTrib = "UN";
    p.qTrib = Currency::fromUnits(2);
    p.vUnTrib = 50.0;
    TICMS& icms = d.Imposto.ICMS;
    icms.CST = dfe::TCSTIcms::cst00;
    icms.vBC = Currency::fromUnits(100);
    icms.pICMS = Currency::fromUnits(18);
    icms.vICMS = Currency::fromUnits(18);
    TICMSTot& t = n.Total.ICMSTot;
    t.vBC += icms.vBC;
    t.vICMS += icms.vICMS;
    t.vProd += p.vProd;
    t.vNF += p.vProd;
  }
  TpagCollectionItem& pg = n.pag.New();
  pg.tPag = TpcnFormaPagamento::fpDinheiro;
  // Taken after the loop, when the total is complete: 3 items give 300.
  pg.vPag = n.Total.ICMSTot.vNF;
  // 2+4+14+2+3+9+1+8 = 43 digits. "2506" repeats year and month of dEmi, so the two must change
  // together.
  const std::string k43 = zeros(ide.cUF, 2) + "2506" + e.CNPJCPF + zeros(modelo, 2) + zeros(ide.serie, 3) +
                          zeros(ide.nNF, 9) + "1" + zeros(ide.cNF, 8);
  ide.cDV = digito(k43);
  n.infNFe.ID = "NFe" + k43 + std::to_string(ide.cDV);
  n.procNFe.cStat = 100;
  n.procNFe.nProt = "135250000012345";
  n.procNFe.dhRecbto = DateTime::fromCivil(2025, 6, 10, 10, 31, 5);
  n.procNFe.chNFe = k43 + std::to_string(ide.cDV);
}

// Drops the "NFe" prefix; an identifier shorter than three characters makes substr throw.
std::string chave(const TNFe& n) { return n.infNFe.ID.substr(3); }

std::filesystem::path modelo(const std::string& nome) { return std::filesystem::path(ORVANE_PRINTFORMS_TEMPLATES) / nome; }

std::filesystem::path pastaNova(const std::string& nome) {
  const char* base = std::getenv("ORVANE_TEST_DIR");
  std::filesystem::path p = std::filesystem::path(base ? base : "/tmp") /
                            ("printforms-" + std::to_string(::getpid())) / nome;
  // A second call with the same name in one run deletes what the first one left there.
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p;
}

}  // namespace orvane::testprint
