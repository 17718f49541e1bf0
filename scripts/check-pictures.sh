#!/usr/bin/env bash
# Fails when a picture in docs/pictures no longer shows what the programs
# show: makes every picture of scripts/make-pictures.sh anew in a temporary
# directory and compares each with the one kept. The Windows pictures
# (*-windows.png, scripts/make-windows-pictures.sh) need a Wine console and
# are not compared.
#
#   bash scripts/check-pictures.sh      # builds the programs in BUILD (build-pictures)
#   PROGRAMS=build bash scripts/check-pictures.sh    # programs already built there
#
# The same renderer makes the same bytes, so equal files pass at once. Files
# that differ are decoded and their pixels compared, so that another zlib or
# PNG library writing the same picture differently does not count as a
# change. Exits 0 when all match, 1 when any differs or is missing, 77 when a
# tool is missing (outside CI; under CI=true that is a failure).
set -euo pipefail
cd "$(dirname "$0")/.."

for tool in ansilove tmux faketime perl; do
  if ! command -v "$tool" >/dev/null; then
    echo "check-pictures: $tool is needed (bash scripts/setup-debian.sh installs it)" >&2
    [ "${CI:-}" = true ] && exit 1
    exit 77
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/made"
PICTURES_OUT=$work/made bash scripts/make-pictures.sh >"$work/log" 2>&1 ||
  { cat "$work/log" >&2; echo "check-pictures: scripts/make-pictures.sh failed" >&2; exit 1; }

# same_pixels A B: whether two PNG files hold the same picture: the same
# size and the same colour and opacity in every pixel, whatever the colour
# type, bit depth, palette and compression (non-interlaced pictures).
same_pixels() {
  perl -MCompress::Zlib -e '
    sub pixels {
      my ($file) = @_;
      open(my $fh, "<:raw", $file) or die "$file: $!\n";
      local $/;
      my $png = <$fh>;
      substr($png, 0, 8) eq "\x89PNG\r\n\x1a\n" or die "$file: not a PNG\n";
      my ($pos, $idat, %h, @palette, @alpha) = (8, "");
      while ($pos < length $png) {
        my ($len, $type) = unpack("N a4", substr($png, $pos, 8));
        my $data = substr($png, $pos + 8, $len);
        $pos += 12 + $len;
        if ($type eq "IHDR") { @h{qw(w h depth color interlace)} = unpack("N N C C x x C", $data) }
        elsif ($type eq "PLTE") { @palette = unpack("C*", $data) }
        elsif ($type eq "tRNS") { @alpha = unpack("C*", $data) }
        elsif ($type eq "IDAT") { $idat .= $data }
        elsif ($type eq "IEND") { last }
      }
      die "$file: interlaced\n" if $h{interlace};
      my $raw = uncompress($idat) // die "$file: damaged image data\n";
      my $channels = {0 => 1, 2 => 3, 3 => 1, 4 => 2, 6 => 4}->{$h{color}} // die "$file: colour type\n";
      my $bits = $channels * $h{depth};
      my $stride = int(($h{w} * $bits + 7) / 8);
      my $bpp = $bits >= 8 ? $bits / 8 : 1;
      my $max = 2**$h{depth} - 1;
      my (@prev, $out) = ((0) x $stride);
      for my $y (0 .. $h{h} - 1) {
        my ($filter, @row) = unpack("C C$stride", substr($raw, $y * ($stride + 1), $stride + 1));
        for my $i (0 .. $stride - 1) {
          my $a = $i >= $bpp ? $row[$i - $bpp] : 0;
          my $b = $prev[$i];
          my $c = $i >= $bpp ? $prev[$i - $bpp] : 0;
          my $add = $filter == 0 ? 0 : $filter == 1 ? $a : $filter == 2 ? $b
            : $filter == 3 ? int(($a + $b) / 2)
            : do {
                my $p = $a + $b - $c;
                my ($pa, $pb, $pc) = (abs($p - $a), abs($p - $b), abs($p - $c));
                $pa <= $pb && $pa <= $pc ? $a : $pb <= $pc ? $b : $c;
              };
          $row[$i] = ($row[$i] + $add) & 0xff;
        }
        @prev = @row;
        my $bitstring = unpack("B*", pack("C*", @row));
        for my $x (0 .. $h{w} - 1) {
          my @s = map {
            my $at = ($x * $channels + $_) * $h{depth};
            oct("0b" . substr($bitstring, $at, $h{depth}));
          } 0 .. $channels - 1;
          my @rgba;
          if ($h{color} == 3) {
            @rgba = ((map { $_ * 257 } @palette[3 * $s[0] .. 3 * $s[0] + 2]),
              ($alpha[$s[0]] // 255) * 257);
          } else {
            my @v = map { $_ * 65535 / $max } @s;
            @rgba = $h{color} == 0 ? (@v[0, 0, 0], 65535)
              : $h{color} == 4 ? (@v[0, 0, 0, 1])
              : $h{color} == 2 ? (@v, 65535) : @v;
          }
          $out .= pack("n4", @rgba);
        }
      }
      return "$h{w}x$h{h}:$out";
    }
    exit(pixels($ARGV[0]) eq pixels($ARGV[1]) ? 0 : 1);' "$1" "$2"
}

status=0
for made in "$work"/made/*.png; do
  name=$(basename "$made")
  kept=docs/pictures/$name
  if [ ! -f "$kept" ]; then
    echo "check-pictures: $kept is missing" >&2
    status=1
  elif ! cmp -s "$made" "$kept" && ! same_pixels "$made" "$kept"; then
    echo "check-pictures: $kept is out of date: it differs from what the programs show now" >&2
    status=1
  fi
done
for kept in docs/pictures/*.png; do
  name=$(basename "$kept")
  case $name in *-windows.png) continue ;; esac
  [ -f "$work/made/$name" ] || {
    echo "check-pictures: $kept is made by no script" >&2
    status=1
  }
done
if [ "$status" -ne 0 ]; then
  echo "check-pictures: make them anew with: bash scripts/make-pictures.sh" >&2
  exit 1
fi
echo "check-pictures: all $(find "$work/made" -name '*.png' | wc -l) pictures in docs/pictures up to date"
