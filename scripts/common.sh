# Shared by the scripts beside it, which source it.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# install_packages PURPOSE...: installs what packages.txt lists for them and the machine lacks.
install_packages() {
    local purpose package missing=() as_root=()
    for purpose in "$@"; do
        for package in $(sed -n "s/^$purpose //p" "$root/scripts/packages.txt"); do
            [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
        done
    done
    ((${#missing[@]})) || return 0
    ((EUID == 0)) || as_root=(sudo)
    echo "Installing ${missing[*]}" >&2
    "${as_root[@]}" apt-get update -qq >&2
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# build PRESET [TARGET...]: builds under build/PRESET, everything unless targets are named.
build() {
    local preset=$1
    shift
    [[ -f $root/build/$preset/build.ninja ]] || cmake -S "$root" --preset "$preset" >&2
    cmake --build "$root/build/$preset" ${1:+--target "$@"} >&2
}

# as_server_owner PROGRAM ARGUMENT...: runs one of PostgreSQL's programs, which refuse to run as root.
as_server_owner() {
    local program as_owner=()
    program=$(printf '%s\n' /usr/lib/postgresql/*/bin | sort -V | tail -n 1)/$1
    shift
    ((EUID != 0)) || as_owner=(runuser -u postgres --)
    (cd / && "${as_owner[@]}" "$program" "$@")
}

# start_server FOLDER [OPTION...]: starts a private PostgreSQL with its data in FOLDER, made on first
# use, and sets `server` to its address. It listens only on a socket in FOLDER.
start_server() {
    local folder=$1
    shift
    mkdir -p "$folder"
    chmod 700 "$folder"
    ((EUID != 0)) || chown postgres "$folder"
    [[ -d $folder/data ]] ||
        as_server_owner initdb -D "$folder/data" -U admin -A trust -E UTF8 --no-locale --no-sync >/dev/null
    as_server_owner pg_ctl start -w -s -D "$folder/data" -l "$folder/log" -o "-h '' -k $folder $*"
    server=postgresql://admin@${folder//\//%2F}
}

stop_server() {
    [[ ! -f $1/data/postmaster.pid ]] || as_server_owner pg_ctl stop -w -s -m fast -D "$1/data"
}
