#pragma once
// The states and the tax rule the item tests of the sales forms type products
// under: the company in SP (internal rate 18 %, 12 % to MG) with the sale CFOPs
// allowed on orders; customer 1 in SP and customer 2 in MG (tax regime 3); and
// rule 1 on product 2, with a line for sales in the state (5102: 17 %,
// reduction 10, IPI 5) and one for sales to other states (6102: 7 %, IPI 3 in
// the ICMS base) with its substitution row for MG (18 %, MVA 40, FCP 2). The
// session's company, state and CFOP lists are read again by the caller.
#include <functional>
#include <string>

namespace orvane::salestest {

using Executar = std::function<void(const std::string&)>;

inline void estadosSpMg(const Executar& exec) {
  exec("update empresa set cduf=35 where cdempresa=1");
  exec("update uf set alicms=18 where cduf in (31, 35)");
  exec("update or insert into uforigemdestino (cduf, cdufdestino, alicms) values (35, 31, 12) matching (cduf, "
       "cdufdestino)");
  exec("update cfop set bopedido='S' where cdcfop in (5102, 6102)");
}

inline void regraVendaSpMg(const Executar& exec) {
  exec("update cliente set cduf=35 where cdcliente=1");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, vllimite, cduf, tppessoa, cdtpregime) values "
       "(1, 2, 'CLIENTE MG', 0, 31, 'J', 3)");
  exec("insert into regrast (cdempresa, cdregrast, nmregrast) values (1, 1, 'VENDA')");
  exec("insert into itregrast (cdempresa, cditregrast, cdregrast, cdcfop, nusticms, alicms, alicmsred, alipi, "
       "boipibcicms) values (1, 1, 1, 5102, '20', 17, 10, 5, 'N')");
  exec("insert into itregrast (cdempresa, cditregrast, cdregrast, cdcfop, nusticms, alicms, alicmsred, alipi, "
       "boipibcicms) values (1, 2, 1, 6102, '10', 7, 0, 3, 'S')");
  exec("insert into itregrastmva (cdempresa, cditregrastmva, cditregrast, cduf, alicmssubtrib, almva, pfcpst) "
       "values (1, 1, 2, 31, 18, 40, 2)");
  exec("update produto set cdregrast=1 where cdproduto=2");
}

}  // namespace orvane::salestest
