#pragma once

#include <string>

namespace orvane::app {
class TSessao;
}

namespace orvane::fiscal {

// Hands the fiscal code lists (orm/listas_fiscais.h) to the session: each
// loads whole, under its name, at its place in the login order of
// TSessao::LerDados. Installing empties the lists; a name the session holds
// already (a second installation) is not added again.
void instalarListasFiscais(app::TSessao& sessao);

// The ICMS situation an outgoing item takes for a product's situation
// `anusticms`: under the Simples Nacional "500" when the product's situation
// carries substitution (the session's ICMS list) and "102" otherwise; for any
// other regime "60" and "00".
std::string getsticms(const app::TSessao& sessao, const std::string& anusticms);

}  // namespace orvane::fiscal
