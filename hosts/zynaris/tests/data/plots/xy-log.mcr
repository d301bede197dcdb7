#!MC 750
# A curve over six decades on a logarithmic Y axis, with symbols and data
# labels.
$!READDATASET '"decades.dat"'
$!FRAMEMODE = XY
$!XYAXIS YDETAIL 1 {COORDSCALE = LOG}
$!XYLAYERS SHOWSYMBOLS = YES
$!XYMAP [1] SYMBOLS {COLOR = RED}
$!GLOBALXY DATALABELS {SHOWNODELABELS = YES}
$!VIEW FIT
