# Shared by the tests beside it, which source it: the commands of both READMEs, taken from their code
# blocks, so that what an administrator reads is what is tested.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# Each README, the heading of its section on backups, and the names that its commands give the books, their
# copy and the dump.
readmes=(
    "README.md|Backing up|books.db|books-copy.db|books.dump"
    "README.zh.md|备份|账套.db|备份.db|备份.dump"
)

# The address of the books in the commands.
readme_address=postgresql://boss@server/books

# shell_block README HEADING N: the lines of the Nth sh block under the heading, or of all for 0.
shell_block() {
    awk -v heading="## $2" -v wanted="$3" '
        /^## / { inside = $0 == heading }
        /^```/ { fence = !fence; if (fence && inside && $0 == "```sh") blocks++; kind = $0; next }
        fence && inside && kind == "```sh" && (blocks == wanted || wanted == 0)' "$root/$1"
}

# command_of README HEADING PROGRAM: the one line of the sh blocks under the heading that runs PROGRAM.
command_of() {
    local line
    line=$(shell_block "$1" "$2" 0 | grep "^$3 ") || fail "$1 has no $3 command under \"$2\""
    [[ $line != *$'\n'* ]] || fail "$1 has more than one $3 command under \"$2\""
    printf '%s\n' "$line"
}

# typed SHELL COMMANDS: runs the lines as typed at the prompt of SHELL, in the current folder, and prints
# "status N" for the last of them. The same shell prints it, so a line that would close a terminal shows.
# What they write on stderr is kept for the report of a failure.
typed() {
    "$1" -c "$2"$'\necho "status $?"' 2>"$transcript" || true
}

# The folder's files with their contents' sums: what a command left as it found them.
contents() {
    find . -type f -print0 | sort -z | xargs -0 -r md5sum
}

fail() {
    echo "FAILED: $*" >&2
    [[ ! -s ${transcript:-} ]] || sed 's/^/    /' "$transcript" >&2
    exit 1
}

# expect_refused WHAT SHELL COMMAND: the command fails, says so, and changes nothing in the folder.
expect_refused() {
    local before outcome
    before=$(contents)
    outcome=$(typed "$2" "$3")
    [[ $outcome == "status "[1-9]* ]] || fail "$1: $2 ended with \"$outcome\", not an error: $3"
    [[ -s $transcript ]] || fail "$1: $2 failed without a word: $3"
    [[ $(contents) == "$before" ]] || fail "$1: $2 changed the folder: $3"
}

# expect_done WHAT SHELL COMMAND
expect_done() {
    local outcome
    outcome=$(typed "$2" "$3")
    [[ $outcome == "status 0" ]] || fail "$1: $2 ended with \"$outcome\": $3"
}
