#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tamsel2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Debian's own linters over every tracked source, as the test command runs
# them: shellcheck over the shell scripts (found by their first line),
# clang-format over the C++ sources (the rules in .clang-format) and pyflakes
# over the Python scripts. Prints each finding and fails if there is any.
set -eu
cd "$(dirname "$0")/.."

first_line_matches() {
    pattern=$1
    git ls-files | while read -r file; do
        if [ -f "$file" ] && head -n 1 "$file" | grep -qE "$pattern"; then
            echo "$file"
        fi
    done
}

failed=""

shell_scripts=$(first_line_matches '^#!/bin/(ba)?sh')
echo "shellcheck: $(echo "$shell_scripts" | wc -l) scripts"
# shellcheck disable=SC2086
shellcheck --external-sources --source-path=SCRIPTDIR $shell_scripts || failed="$failed shellcheck"

cxx_sources=$(git ls-files '*.cpp' '*.h')
echo "clang-format: $(echo "$cxx_sources" | wc -l) sources"
# shellcheck disable=SC2086
clang-format --dry-run -Werror $cxx_sources || failed="$failed clang-format"

python_scripts=$( (git ls-files '*.py' && first_line_matches '^#!.*python') | sort -u)
echo "pyflakes: $(echo "$python_scripts" | wc -l) scripts"
# shellcheck disable=SC2086
pyflakes3 $python_scripts || failed="$failed pyflakes"

if [ -n "$failed" ]; then
    echo "lint: findings from$failed" >&2
    exit 1
fi
echo "lint: clean"
