#!/usr/bin/env bash
# Single-fault mutations: each row of the table below makes one small change (one constant or
# condition) in a scratch copy of the sources, builds the copy incrementally and runs the test
# programs the row names. A row whose tests all still pass survived: nothing holds that
# behaviour. A row whose file or text is not in the sources is an error of the table, reported as
# such. Prints one line per row and the survivors at the end; exits 1 when any row survived or
# could not be applied. Too slow for CI; run it by hand after changing tests or the code
# the rows touch.
#
#   scripts/mutants.sh [ROW-NUMBER...]     (no numbers: every row)
#   MUTANTS_DIR=/tmp/x JOBS=4 scripts/mutants.sh
set -uo pipefail

src=$(cd "$(dirname "$0")/.." && pwd)
work=${MUTANTS_DIR:-/tmp/kembrix-mutants-$(id -un)}
jobs=${JOBS:-6}

# file @@ original text (must occur exactly once) @@ replacement @@ test programs, each
# "program" or "program:gtest-filter", separated by blanks
rows=$(cat <<'EOF'
src/print/PageGeometry.cpp @@ g.footerTop = g.innerHeight - 1.5 - 0.3; @@ g.footerTop = g.innerHeight - 1.5 - 1.3; @@ test_print test_print_ui
src/print/PageGeometry.cpp @@ g.footerTop = g.innerHeight - 1.5 - 0.5; @@ g.footerTop = g.innerHeight - 1.5 - 1.5; @@ test_print test_print_ui
src/print/PageGeometry.cpp @@ g.listTop = 2.2; @@ g.listTop = 3.2; @@ test_print test_print_ui
src/print/PageGeometry.cpp @@ g.headerLeft = 1.2; @@ g.headerLeft = 4.2; @@ test_print test_print_ui
src/print/PageGeometry.h @@ return listHeight / linesPerPage; @@ return listHeight / 60; @@ test_print test_print_ui
src/print/PageGeometry.h @@ IndentPerLevelCm = 1.0; @@ IndentPerLevelCm = 0.5; @@ test_print test_print_ui
src/print/paint/PageRenderer.cpp @@ DrawLabel(painter, map, geo.footerLeft, geo.footerTop, @@ DrawLabel(painter, map, geo.headerLeft, geo.headerTop, @@ test_print_ui
src/print/paint/PageRenderer.cpp @@ painter.setClipRect( @@ (void)( @@ test_print_ui
src/print/PageGeometry.h @@ return innerWidth - footerLeft - 1.5; @@ return innerWidth - footerLeft - 1.0; @@ test_print test_print_ui
src/print/Footer.cpp @@ while (width(line, pointSize) > availableCm @@ while (width(line, pointSize) >= availableCm @@ test_print test_print_ui
src/print/paint/PdfOutput.cpp @@ landscape ? QPageLayout::Landscape : QPageLayout::Portrait @@ QPageLayout::Portrait @@ test_print_ui test_app:*Print*
src/app/cli/CliCommands.cpp @@ QFileInfo(o.pdf).absoluteFilePath(), o.landscape) @@ QFileInfo(o.pdf).absoluteFilePath(), false) @@ test_app
src/core/DefinitionReaders.cpp @@ name.size() > 20 && address.isEmpty() @@ name.size() >= 20 && address.isEmpty() @@ test_core
src/params/ParamFile.cpp @@ LayoutMarkOffset = 53; @@ LayoutMarkOffset = 52; @@ test_params
src/params/ParamFile.cpp @@ bytes.size() <= LayoutMarkOffset || bytes.at(LayoutMarkOffset) != ' ' @@ bytes.size() > LayoutMarkOffset && bytes.at(LayoutMarkOffset) != ' ' @@ test_params
src/core/Core.cpp @@ if (!g_.Param[0].Adr.isEmpty()) @@ if (true) @@ test_core
src/core/DefinitionReaders.cpp @@ p.Typ.startsWith(QLatin1String("str")) @@ p.Typ.startsWith(QLatin1String("string")) @@ test_core
src/core/DefinitionReaders.cpp @@ p.Einheit = Fixed(DashIsEmpty(f[5]), 4); @@ p.Einheit = Fixed(f[5], 4); @@ test_core
src/params/ParamFile.cpp @@ if (i < 0 || !g.NodeChecked[i]) @@ if (i < 0 || (i > 0 && !g.NodeChecked[i])) @@ test_params
src/core/Fields.cpp @@ int end = start + 1; @@ int end = start; @@ test_core
src/params/ParamFileCommands.cpp @@ if (data.version != selected) { @@ if (data.version.compare(selected, Qt::CaseInsensitive) != 0) { @@ test_params
src/core/DefinitionReaders.cpp @@ const bool isInstallationTypeEntry = p.Rubrik == NoRubrik; @@ const bool isInstallationTypeEntry = p.Rubrik.compare(NoRubrik, Qt::CaseInsensitive) == 0; @@ test_core
src/params/ParamFile.cpp @@ p.WertStr = FromCp1252(r.text); @@ p.WertStr = QString::fromLatin1(r.text); @@ test_params
src/params/ParamFile.cpp @@ QByteArray bytes = ToCp1252(text).left(width); @@ QByteArray bytes = text.toLatin1().left(width); @@ test_params
src/core/RecordReader.cpp @@ record = FromCp1252(data_.mid(pos_, end - pos_)); @@ record = QString::fromLatin1(data_.mid(pos_, end - pos_)); @@ test_core
src/link/QtSerialPort.cpp @@ port_->setBaudRate(settings.baud); @@ port_->setBaudRate(9600); @@ test_link
src/link/QtSerialPort.cpp @@ port_->clear(QSerialPort::Input); @@ (void)0; @@ test_link
src/link/LinuxTermios.cpp @@ SpeedCode(line.baud) @@ SpeedCode(9600) @@ test_link
src/link/LinuxSerialPort.cpp @@ linuxtty::Flush(fd_, linuxtty::Queue::Input); @@ return; @@ test_link
src/sim/PtyLine.cpp @@ if (closedLast && slave_ >= 0) @@ if (false) @@ test_app:CliPortHold*
src/link/Link.cpp @@ if (!port_.HoldForCommand(number)) @@ if (false) @@ test_exchange:PortHold* test_app:CliPortHold*
src/link/LinuxSerialPort.cpp @@ const bool held = holdFd_ >= 0 && holdDevice_ == device_; @@ const bool held = false; @@ test_app:CliPortHold*
src/print/PageGeometry.cpp @@ g.listLeft = 0.8; @@ g.listLeft = 1.8; @@ test_print test_print_ui
src/print/PageGeometry.cpp @@ g.headerTop = 1.2; @@ g.headerTop = 2.2; @@ test_print test_print_ui
src/print/Pagination.cpp @@ (lineCount + linesPerPage - 1) / linesPerPage @@ (lineCount + linesPerPage) / linesPerPage @@ test_print
src/core/RecordReader.cpp @@ record = FromCp1252(data_.mid(pos_ + 1, end - pos_ - 1)); @@ record = QString::fromLatin1(data_.mid(pos_ + 1, end - pos_ - 1)); @@ test_core
src/link/FrameProtocol.cpp @@ return ToHex(sum % 256, 2); @@ return ToHex(sum % 255, 2); @@ test_link
src/exchange/ValueConversion.cpp @@ int UpperByte(qint32 word) { return (word >> 8) & 0xFF; } @@ int UpperByte(qint32 word) { return (word >> 7) & 0xFF; } @@ test_exchange:ValueConversion*
EOF
)

# The copy follows the sources file by file: only what differs is copied (with a fresh time
# stamp, so that the build sees it), and files gone from the sources go from the copy.
mkdir -p "$work/src"
(cd "$src" && git ls-files --cached --others --exclude-standard) | sort >"$work/files.txt"
while IFS= read -r f; do
  [ -f "$src/$f" ] || continue
  if ! cmp -s "$src/$f" "$work/src/$f"; then
    mkdir -p "$(dirname "$work/src/$f")"
    cp "$src/$f" "$work/src/$f"
  fi
done <"$work/files.txt"
(cd "$work/src" && find . -type f | sed 's|^\./||' | sort) | comm -13 "$work/files.txt" - |
  while IFS= read -r f; do rm -f "$work/src/$f"; done
if ! cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$work/configure.log" 2>&1; then
  echo "configure failed, see $work/configure.log"; exit 2
fi
echo "building the unchanged copy in $work/build ..."
if ! cmake --build "$work/build" -j"$jobs" >"$work/build.log" 2>&1; then
  echo "the unchanged copy does not build, see $work/build.log"; exit 2
fi

export QT_QPA_PLATFORM=offscreen
selected=("$@")
survivors=()
broken=()
n=0
while IFS= read -r row; do
  [ -z "$row" ] && continue
  n=$((n + 1))
  if [ ${#selected[@]} -gt 0 ] && [[ " ${selected[*]} " != *" $n "* ]]; then
    continue
  fi
  file=$(awk -F' @@ ' '{print $1}' <<<"$row")
  original=$(awk -F' @@ ' '{print $2}' <<<"$row")
  replacement=$(awk -F' @@ ' '{print $3}' <<<"$row")
  read -r -a programs <<<"$(awk -F' @@ ' '{print $4}' <<<"$row")"
  label="#$n $file: $original -> $replacement"

  # The change, made only when the original occurs exactly once. A row that cannot be made
  # (its file gone, its text changed) is an error of the table, never a survivor.
  if [ ! -f "$work/src/$file" ]; then
    echo "NOT APPLIED  $label (no such file)"
    broken+=("$label")
    continue
  fi
  if ! perl -0777 -i -pe 'BEGIN { $o = shift; $r = shift }
        my $c = () = /\Q$o\E/g; die "found $c times\n" unless $c == 1; s/\Q$o\E/$r/;' \
        "$original" "$replacement" "$work/src/$file" 2>"$work/apply.log"; then
    echo "NOT APPLIED  $label ($(cat "$work/apply.log"))"
    broken+=("$label")
    continue
  fi
  targets=()
  for p in "${programs[@]}"; do targets+=("${p%%:*}"); done
  verdict=survived
  if ! cmake --build "$work/build" -j"$jobs" --target "${targets[@]}" >"$work/row-$n.log" 2>&1; then
    verdict="killed (does not build)"
  else
    for p in "${programs[@]}"; do
      exe=${p%%:*}
      args=()
      [ "$p" != "$exe" ] && args=("--gtest_filter=${p#*:}")
      if ! (cd "$work/build" && timeout 600 "bin/$exe" "${args[@]}" >"$work/row-$n.test.log" 2>&1); then
        failed=$(grep -E '^\[  FAILED  \] [^ ]+\.[^ ]+' "$work/row-$n.test.log" | awk '{print $4}' | sed 's/,$//' |
                 sort -u | head -3 | tr '\n' ' ')
        verdict="killed by $exe ${failed% }"
        cat "$work/row-$n.test.log" >>"$work/row-$n.log"
        break
      fi
      cat "$work/row-$n.test.log" >>"$work/row-$n.log"
    done
  fi
  # Back to the original; a fresh time stamp makes the next build compile it again.
  cp "$src/$file" "$work/src/$file"
  echo "$verdict  $label"
  [ "$verdict" = survived ] && survivors+=("$label")
done <<<"$rows"

echo
if [ ${#survivors[@]} -eq 0 ] && [ ${#broken[@]} -eq 0 ]; then
  echo "every mutation was killed"
  exit 0
fi
[ ${#survivors[@]} -gt 0 ] && { echo "survived:"; printf '  %s\n' "${survivors[@]}"; }
[ ${#broken[@]} -gt 0 ] && { echo "errors of the table (not applied: mend the row):"; printf '  %s\n' "${broken[@]}"; }
exit 1
