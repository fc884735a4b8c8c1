#!/usr/bin/env python3
# Lays out the grey jet fighter of assets/jet.svg.
#
# The aircraft is described seen from above in its own coordinates (nose at
# the left, centre line y = 0, one wing side written out and mirrored), then
# turned so that the nose points to the lower left, scaled to fill the
# 654 x 300 box and written as plain SVG paths with the coordinates baked in
# (no transforms, gradients or opacity, so every SVG renderer agrees).
#
#   python3 assets/generator/jet_layout.py > assets/jet.svg
#
# Optional argument: how many degrees the nose dips below the horizontal
# (default 20).  Python 3 standard library only.
#
# Copyright (C) 2026 The mechanisms authors
# SPDX-License-Identifier: GPL-3.0-or-later
import math, sys

W, H = 654, 300
ANGLE = float(sys.argv[1]) if len(sys.argv) > 1 else 20.0   # degrees, nose dips below horizontal

def mirror(cmds):
    return [(c, [(x, -y) for x, y in pts]) for c, pts in cmds]

# each shape: list of (cmd, [points]) with cmd in M L C Z
def P(*items):
    out = []
    for it in items:
        out.append((it[0], list(it[1:])))
    return out

# ---- upper half shapes (y < 0), mirrored for the other side ----
wing = P(('M', (250, -44)), ('L', (404, -128)), ('L', (438, -130)), ('L', (462, -58)),
         ('L', (462, -40)), ('Z',))
stab = P(('M', (478, -40)), ('L', (548, -96)), ('L', (574, -96)), ('L', (572, -36)), ('Z',))
fin = P(('M', (448, -26)), ('L', (512, -52)), ('L', (546, -54)), ('L', (552, -28)), ('Z',))
intake = P(('M', (168, -28)), ('L', (196, -44)), ('L', (256, -46)), ('L', (256, -30)), ('Z',))
intake_mouth = P(('M', (170, -29)), ('L', (194, -43)), ('L', (202, -43)), ('L', (180, -29)), ('Z',))
missile = P(('M', (360, -132)), ('L', (370, -135)), ('L', (470, -135)), ('L', (470, -129)),
            ('L', (370, -129)), ('Z',))
missile_fins = P(('M', (452, -132)), ('L', (470, -142)), ('L', (474, -142)), ('L', (470, -132)),
                 ('L', (474, -122)), ('L', (470, -122)), ('Z',))
flap_line = P(('M', (432, -112)), ('L', (446, -60)))
slat_line = P(('M', (287, -50)), ('L', (395, -109)))
stab_line = P(('M', (556, -88)), ('L', (560, -44)))
nozzle = P(('M', (564, -32)), ('L', (598, -30)), ('L', (598, -8)), ('L', (564, -6)), ('Z',))
nozzle_ring = P(('M', (574, -31)), ('L', (574, -7)), ('M', (584, -30.5)), ('L', (584, -7.5)))

fuselage = P(('M', (0, 0)),
             ('C', (10, -8), (40, -15), (80, -18)),
             ('C', (120, -21), (150, -24), (168, -28)),
             ('L', (256, -46)),
             ('L', (462, -42)),
             ('L', (566, -36)),
             ('L', (566, 36)),
             ('L', (462, 42)),
             ('L', (256, 46)),
             ('L', (168, 28)),
             ('C', (150, 24), (120, 21), (80, 18)),
             ('C', (40, 15), (10, 8), (0, 0)),
             ('Z',))
spine = P(('M', (200, 0)), ('C', (240, -16), (300, -18), (360, -16)),
          ('L', (540, -10)), ('L', (540, 10)), ('L', (360, 16)),
          ('C', (300, 18), (240, 16), (200, 0)), ('Z',))
radome = P(('M', (0, 0)), ('C', (6, -5), (20, -10), (40, -13)),
           ('L', (44, 0)), ('L', (40, 13)), ('C', (20, 10), (6, 5), (0, 0)), ('Z',))
canopy = P(('M', (92, 0)), ('C', (100, -12), (130, -16), (160, -15)),
           ('C', (190, -14), (214, -8), (224, 0)),
           ('C', (214, 8), (190, 14), (160, 15)),
           ('C', (130, 16), (100, 12), (92, 0)), ('Z',))
canopy_glint = P(('M', (108, -4)), ('C', (120, -10), (140, -12), (160, -11)),
                 ('L', (160, -7)), ('C', (140, -8), (122, -6), (108, -4)), ('Z',))
canopy_frame = P(('M', (150, -15)), ('L', (152, 15)))
centre_line = P(('M', (230, 0)), ('L', (540, 0)))
panel = P(('M', (300, -44)), ('L', (300, 44)), ('M', (400, -43)), ('L', (400, 43)))

OUT = '#2e3338'
shapes = []   # (name, cmds, fill, stroke, width)
def add(cmds, fill, stroke=OUT, width=2.0, both=False, comment=None):
    shapes.append((comment, cmds, fill, stroke, width))
    if both:
        shapes.append((None, mirror(cmds), fill, stroke, width))

add(stab, '#8e979f', both=True, comment='horizontal tail planes')
add(missile, '#e4e6e8', both=True, comment='wing-tip missiles')
add(missile_fins, '#b9bec3', width=1.5, both=True)
add(wing, '#98a1a9', both=True, comment='swept main wings')
add(flap_line, 'none', '#5f676f', 1.5, both=True)
add(slat_line, 'none', '#5f676f', 1.5, both=True)
add(stab_line, 'none', '#5f676f', 1.5, both=True)
add(nozzle, '#4b5056', both=True, comment='engine nozzles')
add(nozzle_ring, 'none', '#25292d', 1.5, both=True)
add(fuselage, '#a9b1b8', comment='fuselage')
add(intake, '#9aa2aa', width=1.5, both=True, comment='air intakes')
add(intake_mouth, '#2b3035', width=1.0, both=True)
add(spine, '#b6bdc3', '#6b737b', 1.2, comment='raised spine')
add(panel, 'none', '#6b737b', 1.2)
add(centre_line, 'none', '#6b737b', 1.2)
add(radome, '#7d868e', width=1.5, comment='nose radome')
add(fin, '#79828a', both=True, comment='twin tail fins, canted outwards')
add(canopy, '#2c3e50', width=2.0, comment='cockpit canopy')
add(canopy_glint, '#8aa4bd', 'none', 0)
add(canopy_frame, 'none', '#59626b', 2.0)

# ---- fit: rotate so that the nose points down-left, then scale to the box ----
a = math.radians(-ANGLE)
ca, sa = math.cos(a), math.sin(a)
def rot(p):
    x, y = p
    return (x * ca - y * sa, x * sa + y * ca)

allpts = [rot(p) for _, cmds, *_ in shapes for _, pts in cmds for p in pts]
minx = min(p[0] for p in allpts); maxx = max(p[0] for p in allpts)
miny = min(p[1] for p in allpts); maxy = max(p[1] for p in allpts)
margin = 6
s = min((W - 2 * margin) / (maxx - minx), (H - 2 * margin) / (maxy - miny))
ox = (W - s * (maxx - minx)) / 2 - s * minx
oy = (H - s * (maxy - miny)) / 2 - s * miny
def tf(p):
    x, y = rot(p)
    return (ox + s * x, oy + s * y)

def fmt(cmds):
    parts = []
    for c, pts in cmds:
        if c == 'Z':
            parts.append('Z')
        else:
            parts.append(c + ' ' + ' '.join('%.1f,%.1f' % tf(p) for p in pts))
    return ' '.join(parts)

print('<?xml version="1.0" encoding="UTF-8"?>')
print('<!-- Grey jet fighter seen from above, nose pointing to the lower left.')
print('     Vector clip art for the "mechanisms" teaching program, laid out by')
print('     generator/jet_layout.py: flat greys with darker outlines on a')
print('     transparent background. -->')
print('<svg xmlns="http://www.w3.org/2000/svg" version="1.1"')
print('     width="%d" height="%d" viewBox="0 0 %d %d">' % (W, H, W, H))
print('  <g stroke-linejoin="round" stroke-linecap="round">')
for comment, cmds, fill, stroke, width in shapes:
    if comment:
        print('    <!-- %s -->' % comment)
    attrs = 'fill="%s"' % fill
    if stroke != 'none' and width > 0:
        attrs += ' stroke="%s" stroke-width="%.1f"' % (stroke, width * s)
    print('    <path %s d="%s"/>' % (attrs, fmt(cmds)))
print('  </g>')
print('</svg>')
