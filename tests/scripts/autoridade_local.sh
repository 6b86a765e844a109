#!/usr/bin/env bash
# scripts/autoridade-local as the README and the manual have a person run it:
# it starts the local authorities and prints the settings to type. The test
# reads them off its output as the person reads them off the terminal: every
# file it names exists, every address it names listens on 127.0.0.1; then its
# input ends, and it ends with the authorities it started.
#   autoridade_local.sh <source folder> <build folder>
set -euo pipefail
fonte=$1 build=$2
base=${ORVANE_TEST_DIR:-/tmp}
mkdir -p "$base"
trabalho=$(mktemp -d "$base/autoridade-local.XXXXXX")
falha() {
  echo "FALHA: $*" >&2
  exit 1
}
[[ -x "$build/tests/orvane-autoridade-local" ]] || falha "the build holds no orvane-autoridade-local"

coproc SCRIPT { ORVANE_BUILD_DIR="$build" "$fonte/scripts/autoridade-local" "$trabalho/pasta" 2>"$trabalho/erros.txt"; }
script=$SCRIPT_PID dela=${SCRIPT[0]} para=${SCRIPT[1]}
fim() {
  eval "exec $para>&-" 2>/dev/null || true
  wait "$script" 2>/dev/null || true
  rm -rf "$trabalho"
}
trap fim EXIT

texto=""
while IFS= read -r linha <&"$dela"; do
  texto+="$linha"$'\n'
  [[ $linha == "Ctrl+C encerra a autoridade." ]] && break
done
[[ $texto == "Autoridade local de testes no ar"* ]] || falha "no settings printed: $texto$(cat "$trabalho/erros.txt")"

# The value of a line of a block, as the person finds it under its heading.
valor() {
  awk -v bloco="$1" -v rotulo="  $2: " '
    /^$/ { dentro = 0; next }
    /^[^ ]/ { dentro = index($0, bloco) == 1; next }
    dentro && index($0, rotulo) == 1 { print substr($0, length(rotulo) + 1); exit }' <<<"$texto"
}
for par in "NF-e|Certificado > Caminho" "NF-e|WebService > Arquivo de endereços" "NF-e|WebService > Certificados confiáveis" \
  "CT-e|WebService > Arquivo de endereços do CT-e" "MDF-e|WebService > Arquivo de endereços do MDF-e" \
  "NFS-e nacional|WebService > Certificados confiáveis"; do
  arquivo=$(valor "${par%%|*}" "${par#*|}")
  [[ -n $arquivo && -s $arquivo ]] || falha "\"${par#*|}\" of ${par%%|*} names no file: '$arquivo'"
done
[[ -n $(valor "NF-e" "Certificado > Senha") ]] || falha "no certificate password printed"
[[ $(valor "NF-e" "Certificado > Certificado") == "A1 - "* ]] || falha "the A1 certificate kind is not printed"
# The addresses typed into the settings, and those of the services file, answer.
enderecos=$( (valor "NFS-e nacional" "NFSE > Endereço de homologação"; valor "NFS-e municipal" "NFSE > Endereço de homologação"
  grep -o 'https://127\.0\.0\.1:[0-9]*' "$(valor "NF-e" "WebService > Arquivo de endereços")" | head -n1) )
[[ $(wc -l <<<"$enderecos") -eq 3 ]] || falha "the addresses printed: $enderecos"
while IFS= read -r url; do
  [[ $url =~ ^https://127\.0\.0\.1:([0-9]+)(/|$) ]] || falha "an address not on this computer: $url"
  (exec 3<>"/dev/tcp/127.0.0.1/${BASH_REMATCH[1]}") 2>/dev/null || falha "nothing listens at $url"
done <<<"$enderecos"

# Its input ended, the script ends, and with it the authorities, which tell
# what they took.
eval "exec $para>&-"
wait "$script" || falha "scripts/autoridade-local ended with $?: $(cat "$trabalho/erros.txt")"
grep -q '^authorised requests: 0' "$trabalho/erros.txt" || falha "the authorities did not end: $(cat "$trabalho/erros.txt")"
echo "scripts/autoridade-local: os ajustes impressos, cada arquivo e endereço no ar"
