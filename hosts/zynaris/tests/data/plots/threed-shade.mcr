#!MC 750
# A volume's outer faces shaded in a colour with the light source, and the
# orientation axis.
$!READDATASET '"volume.dat"'
$!FRAMEMODE = THREED
$!FIELDLAYERS SHOWMESH = NO
$!FIELDLAYERS SHOWSHADE = YES
$!FIELD [1] SHADE {COLOR = CYAN}
$!GLOBALTHREED LIGHTSOURCEDIRECTION {X = 0.5 Y = 0.5 Z = 0.7}
$!THREEDAXIS FRAMEAXIS {SHOW = YES}
