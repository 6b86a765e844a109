#pragma once

namespace orvane::app {
class TSessao;
}

namespace orvane::fiscal {

// Hands the fiscal code lists (orm/listas_fiscais.h) to the session: each
// loads whole, under its name, at its place in the login order of
// TSessao::LerDados. Installing empties the lists; a name the session holds
// already (a second installation) is not added again.
void instalarListasFiscais(app::TSessao& sessao);

}  // namespace orvane::fiscal
