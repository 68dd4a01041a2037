# Sourced by the end-to-end scripts: what a person checks in a picture of the message dialog's
# client area (a PNG), whatever the density, the font or the theme. The symbol stands in the top
# left, the text beside it and the buttons below; the dialog's top row shows the background alone,
# which a gradient changes from column to column only.

# Every pixel of the picture's part "left top width height" as lines "x y luminance", luminance as
# the usual accessibility guideline (WCAG 2) has it, from 0 (black) to 1 (white).
dialog_pixels() {
    pngtopnm "$1" | pnmcut "$2" "$3" "$4" "$5" | pnmtoplainpnm | awk '
        function linear(c) { c /= 255; return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ^ 2.4 }
        NR == 1 { next }
        { for (i = 1; i <= NF; ++i) value[n++] = $i }
        END {
            width = value[0]; height = value[1]
            for (p = 0; 3 + 3 * p + 2 < n; ++p) {
                r = value[3 + 3 * p]; g = value[4 + 3 * p]; b = value[5 + 3 * p]
                print p % width, int(p / width), 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b)
            }
        }'
}

# The picture's width and height.
dialog_size() {
    pngtopnm "$1" | pnmfile | sed -E 's/.* ([0-9]+) by ([0-9]+).*/\1 \2/'
}

# The symbol's bounding box, "left top width height": in the picture's top half, the first run of
# columns from the left with pixels that stand out from the background of their column (the text
# stands apart from it, right of a gap).
dialog_symbol_box() {
    local width height
    read -r width height <<<"$(dialog_size "$1")"
    dialog_pixels "$1" 0 0 "$width" $((height / 2)) | awk -v width="$width" '
        $2 == 0 { background[$1] = $3; next }
        { d = $3 - background[$1]; if (d < 0) d = -d }
        d > 0.05 {
            if (!($1 in top) || $2 < top[$1]) top[$1] = $2
            if (!($1 in bottom) || $2 > bottom[$1]) bottom[$1] = $2
        }
        END {
            for (left = 0; left < width && !(left in top); ++left) {}
            if (left == width) { print 0, 0, 0, 0; exit }
            high = top[left]; low = bottom[left]
            for (right = left; right + 1 < width && (right + 1) in top; ++right) {
                if (top[right + 1] < high) high = top[right + 1]
                if (bottom[right + 1] > low) low = bottom[right + 1]
            }
            print left, high, right - left + 1, low - high + 1
        }'
}

# The contrast of the text and the button captions against what is behind them, as a ratio from
# 1 to 21: right of the symbol, the pixel that stands out most from its column's background is
# the text's colour, and the contrast is the lowest it has against the background of any column.
dialog_text_contrast() {
    local width height left box_width
    read -r width height <<<"$(dialog_size "$1")"
    read -r left _ box_width _ <<<"$(dialog_symbol_box "$1")"
    left=$((left + box_width))
    dialog_pixels "$1" "$left" 0 $((width - left)) "$height" | awk '
        function ratio(a, b) { return a > b ? (a + 0.05) / (b + 0.05) : (b + 0.05) / (a + 0.05) }
        $2 == 0 { background[$1] = $3; next }
        { r = ratio($3, background[$1]) }
        r > most { most = r; ink = $3 }
        END {
            lowest = 21
            for (x in background) if (ratio(ink, background[x]) < lowest) lowest = ratio(ink, background[x])
            printf "%.2f\n", (most > 0 ? lowest : 1)
        }'
}

# The row a little above the lowest one that shows anything near the dialog's middle column: the
# foot of the button centred there (its caption or the frame of its focus, a few pixels inside its
# edge), wherever the density and the fonts put it.
dialog_foot_button_row() {
    local width height
    read -r width height <<<"$(dialog_size "$1")"
    dialog_pixels "$1" $((width / 2 - 8)) 0 16 "$height" | awk '
        $2 == 0 { background[$1] = $3; next }
        { d = $3 - background[$1]; if (d < 0) d = -d }
        d > 0.05 { lowest = $2 }
        END { print lowest - 3 }'
}

# Fails unless the text reads on its background (a contrast of at least 4.5, the guideline's).
check_dialog_contrast() {
    local contrast
    contrast=$(dialog_text_contrast "$1")
    awk -v c="$contrast" 'BEGIN { exit !(c >= 4.5) }' ||
        fail "the message's text has a contrast of $contrast against its background, less than 4.5 (see $1)"
    echo "$contrast"
}

# Fails unless the symbol shows whole at its size: its bounding box more than three quarters of
# the size, and no larger.
check_symbol_whole() {
    local size=$2 box_width box_height
    read -r _ _ box_width box_height <<<"$(dialog_symbol_box "$1")"
    for side in "$box_width" "$box_height"; do
        [ "$side" -gt $((size * 3 / 4)) ] && [ "$side" -le "$size" ] ||
            fail "the symbol shows $box_width x $box_height, not whole at $size x $size (see $1)"
    done
}
