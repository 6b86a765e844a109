#!/usr/bin/env bash
# The installed program: the build's Debian package (scripts/package) unpacked
# into a scratch root, its program folder read-only as an installation leaves
# it, and the program started from there by /usr/bin/orvane as an ordinary
# user (never root: its first start once failed only for such a user) with an empty home,
# offscreen, no library path of the build tree and no preset answer. The
# person (the library PESSOA, loaded into it) answers the first start, logs
# in and walks the first day by hand up to the NF-e sent to the local tax
# authority and its DANFE, then a service's NFS-e sent to the local national
# interface and its DANFSe, every setting typed into the installed program.
#   pacote.sh <source folder> <build folder> <person library> <local authority program>
set -euo pipefail
fonte=$1 build=$2 pessoa=$3 autoridade=$4
base=${ORVANE_TEST_DIR:-/tmp}
mkdir -p "$base"
trabalho=$(mktemp -d "$base/pacote.XXXXXX")
limpar() {
  chmod -R u+rwX "$trabalho" 2>/dev/null || true
  rm -rf "$trabalho"
}
trap limpar EXIT
falha() {
  echo "FALHA: $*" >&2
  exit 1
}

# The build folder as it was before: the package's install writes nothing there.
manifestos() { stat -c '%n %y' "$build"/install_manifest*.txt 2>/dev/null || true; }
antes=$(manifestos)
deb=$(ORVANE_PACKAGE_DIR="$trabalho" "$fonte/scripts/package" --sem-compilar "$build")
[[ -f "$deb" ]] || falha "scripts/package wrote no package"
[[ "$(manifestos)" == "$antes" ]] || falha "cmake --install wrote its manifest into the build folder"

# The package's control: the runtime packages, never a -dev one.
depende=$(dpkg-deb -f "$deb" Depends)
for p in libfbclient2 firebird3.0-server-core libqt6widgets6 qt6-qpa-plugins libxmlsec1 libcurl4; do
  [[ ", $depende," == *", $p"[,\ ]* ]] || falha "the package does not depend on $p: $depende"
done
[[ "$depende" != *-dev* ]] || falha "the package depends on a development package: $depende"

raiz="$trabalho/raiz"
dpkg-deb -x "$deb" "$raiz"
programa="$raiz/usr/lib/orvane"
[[ -L "$raiz/usr/bin/orvane" && "$(readlink "$raiz/usr/bin/orvane")" == ../lib/orvane/orvane ]] ||
  falha "/usr/bin/orvane does not start /usr/lib/orvane/orvane"
for f in ZAZiNFSeXServicos.ini TabServicos.ini Danfe.fr3 schemas/nfe services/nfe schemas/nfse schemas/cte atualizacao; do
  [[ -e "$programa/$f" ]] || falha "the package lacks $f"
done
# Nothing of the build tree: the program's runpath is its own folder's, and
# every library it needs resolves to the system or to the package.
runpath=$(readelf -d "$programa/orvane" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
[[ -z "$runpath" || "$runpath" == '$ORIGIN'* ]] || falha "the program's runpath is $runpath"
if env -u LD_LIBRARY_PATH ldd "$programa/orvane" | grep -F -e "$build" -e "not found"; then
  falha "the installed program loads a library of the build tree or misses one"
fi

# Installed read-only, as the package manager leaves it for a user.
chmod -R a-w "$programa"
casa="$trabalho/casa"
mkdir -p "$casa" "$trabalho/pessoa" "$trabalho/bin" "$trabalho/tmp"
relatorio="$trabalho/pessoa.txt"
touch "$relatorio" "$trabalho/abertos.txt"
# The person is an ordinary user of the computer, never its administrator: run
# as root (CI), the program runs as "nobody", whom the database server's own
# folders (its lock folder in the temporary folder) keep out. What it writes is
# its own.
como=()
if [[ $(id -u) -eq 0 ]]; then
  como=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  chmod 755 "$trabalho"
  chown nobody:nogroup "$casa" "$trabalho/pessoa" "$trabalho/tmp" "$relatorio" "$trabalho/abertos.txt"
fi
"${como[@]}" test -x "$raiz/usr/bin/orvane" -a -w "$casa" || falha "the ordinary user cannot reach $trabalho"
# The desktop's viewer that "Gerar PDF" opens: a stand-in that notes the file.
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >> "%s"\n' "$trabalho/abertos.txt" >"$trabalho/bin/xdg-open"
chmod +x "$trabalho/bin/xdg-open"
# The screen of a laptop, 1366 by 768, offscreen.
printf '{"screens": [{"name": "tela", "x": 0, "y": 0, "width": 1366, "height": 768, "logicalDpiX": 96, "logicalDpiY": 96, "dpr": 1}]}' \
  >"$trabalho/tela.json"
# What every start of the program is given: an empty environment but these.
ambiente=(env -i PATH="$trabalho/bin:/usr/bin:/bin" TMPDIR="$trabalho/tmp" LANG=C.UTF-8 TZ=America/Sao_Paulo
  QT_QPA_PLATFORM="offscreen:configfile=$trabalho/tela.json" LD_PRELOAD="$pessoa" ORVANE_PESSOA_RELATORIO="$relatorio"
  ORVANE_PESSOA_BUILD="$build" ORVANE_PESSOA_PASTA="$trabalho/pessoa" ORVANE_PESSOA_SENHA='Adm-Pacote-1')

# An engine that cannot make the database (its lock folder another's, as the
# server's is for an ordinary user) is told in words, with what to do, and
# noted in erros.log; the program ends.
fechada="$trabalho/fechada"
mkdir -m 000 "$fechada"
casafalha="$trabalho/casa-falha"
mkdir -p "$casafalha"
[[ ${#como[@]} -eq 0 ]] || chown nobody:nogroup "$casafalha"
set +e
timeout 120 "${como[@]}" "${ambiente[@]}" HOME="$casafalha" FIREBIRD_LOCK="$fechada" \
  ORVANE_PESSOA_FALHA="O motor do banco de dados" "$raiz/usr/bin/orvane"
rc=$?
set -e
cat "$relatorio"
[[ $rc -eq 1 ]] || falha "the program whose database could not be made ended with $rc"
# The box's text, all its lines.
dito=$(sed -n '/^ERRO /,$p' "$relatorio" | sed '1s/^ERRO //')
[[ "$dito" == "O motor do banco de dados não pôde usar a pasta $fechada"* ]] ||
  falha "the engine's failure was not told in words: $dito$(grep FALHA "$relatorio")"
log="$casafalha/.local/share/orvane/erros.log"
grep -q "Permission denied" "$log" 2>/dev/null || falha "erros.log does not hold the engine's text: $(cat "$log" 2>/dev/null)"
[[ "$dito" == *"$log"* ]] || falha "the person is not told where erros.log is: $dito"
: >"$relatorio"
# The local tax authority (SP, test environment) on 127.0.0.1, whose files the
# person types into the NF-e settings.
coproc AUTORIDADE { ORVANE_SOURCE_DIR="$fonte" "$autoridade" "$trabalho/autoridade" 2>"$trabalho/autoridade.txt"; }
read -r marca servicos confiaveis certificado senhacert <&"${AUTORIDADE[0]}" || true
[[ "${marca:-}" == READY ]] || falha "the local authority did not start: $(cat "$trabalho/autoridade.txt")"
# Beside it the national NFS-e interface, whose address the person types into
# the NFS-e settings.
nacional= confiaveisnacional=
while read -r marca a b <&"${AUTORIDADE[0]}"; do
  [[ "$marca" == NACIONAL ]] && { nacional=$a confiaveisnacional=$b; break; }
done
[[ -n "$nacional" ]] || falha "the local national NFS-e interface did not start"
# The files the person types into the settings are readable to the person.
chmod -R a+rX "$trabalho/autoridade"
touch "$trabalho/inicio"
set +e
timeout 240 "${como[@]}" "${ambiente[@]}" HOME="$casa" ORVANE_PESSOA_SERVICOS="$servicos" ORVANE_PESSOA_CONFIAVEIS="$confiaveis" \
  ORVANE_PESSOA_CERTIFICADO="$certificado" ORVANE_PESSOA_SENHA_CERTIFICADO="$senhacert" \
  ORVANE_PESSOA_NACIONAL="$nacional" ORVANE_PESSOA_CONFIAVEIS_NACIONAL="$confiaveisnacional" "$raiz/usr/bin/orvane"
rc=$?
set -e
# Its standard input closed, the authority writes what it refused and ends.
autoridade_pid=$AUTORIDADE_PID
eval "exec ${AUTORIDADE[1]}>&-"
wait "$autoridade_pid" 2>/dev/null || true
cat "$relatorio" 2>/dev/null || true
[[ $rc -eq 0 ]] || falha "the installed program ended with $rc"
grep -qx "FEITO" "$relatorio" || falha "the person did not get through the day: $(grep FALHA "$relatorio")"
grep -qx "BIBLIOTECAS -" "$relatorio" || falha "the installed program mapped files of the build tree: $(grep BIBLIOTECAS "$relatorio")"
# The authority's last line counts what it took; any other is a refusal.
recusas=$(grep -v '^authorised requests:' "$trabalho/autoridade.txt" || true)
[[ -z "$recusas" ]] || falha "the local authority refused: $recusas"
grep -Eq '^authorised requests: [1-9]' "$trabalho/autoridade.txt" || falha "the local authority authorised nothing"
grep -Eq 'national NFS-e: 1$' "$trabalho/autoridade.txt" || falha "the national interface did not issue the NFS-e"
pdf=$(find "$trabalho/pessoa/danfe" -name '*.pdf' -print -quit)
[[ -n "$pdf" ]] || falha "no DANFE was written"
[[ "$(head -n1 "$trabalho/abertos.txt" 2>/dev/null)" == "$pdf" ]] || falha "\"Gerar PDF\" did not open $pdf"
texto=$(pdftotext -layout "$pdf" -)
[[ "$texto" == *"EMPRESA TESTE LTDA"* && "$texto" == *"PARAFUSO SEXTAVADO"* ]] || falha "the DANFE does not name the issuer and the product"
danfse=$(sed -n 's/^DANFSE //p' "$relatorio")
[[ -f "$danfse" ]] || falha "no DANFSe was written"
texto=$(pdftotext -layout "$danfse" -)
[[ "$texto" == *"ANALISE DE SISTEMAS"* ]] || falha "the DANFSe does not name the service"
ini="$casa/.config/orvane/orvane.ini"
[[ -f "$ini" ]] || falha "no connection file in the user's configuration folder"
[[ -f "$casa/.local/share/orvane/orvane.fdb" ]] || falha "no database in the user's data folder"
# The installation's key, made with the new database, to copy to the other workstations.
[[ "$(stat -c %a "$casa/.config/orvane/installation.key" 2>/dev/null)" == 600 ]] ||
  falha "the first start made no installation key (or one others may read)"
[[ "$(sed -n 4p "$ini" | tr -d '\r')" == "$casa/.local/share/orvane/orvane.fdb" ]] || falha "the connection file names $(sed -n 4p "$ini")"
# The embedded engine's lock files are in a folder of the user's own.
[[ -e "$trabalho/tmp/orvane-$("${como[@]}" id -u)/firebird/lock/fb_init" ]] ||
  falha "the embedded engine kept its lock files elsewhere: $(ls -R "$trabalho/tmp")"
escritos=$(find "$programa" -newer "$trabalho/inicio")
[[ -z "$escritos" ]] || falha "the program wrote into its own folder: $escritos"
echo "o programa instalado: banco criado, login, NF-e e NFS-e autorizadas, DANFE e DANFSe"
