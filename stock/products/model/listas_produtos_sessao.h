#pragma once

namespace orvane::app {
class TSessao;
}

namespace orvane::stock {

// Hands the product code lists (orm/listas_produtos.h) to the session: the
// item types load whole at their place in the login order ("tpitem"), the
// logged-in company's product types after them ("tpproduto"). Installing
// empties the lists; a name the session holds already is not added again.
void instalarListasProdutos(app::TSessao& sessao);

}  // namespace orvane::stock
