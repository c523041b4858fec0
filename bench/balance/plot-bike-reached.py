# Draws the committed docs/balance/bike-reached.png's page: the typical profile's bike
# bands from an A/B report.json (variant A = before, B = after).
#   python3 plot-bike-reached.py REPORT.json page.html
#   chromium --headless --no-sandbox --hide-scrollbars --window-size=1000,520 \
#     --screenshot=docs/balance/bike-reached.png file://$PWD/page.html
import json, sys
r = json.load(open(sys.argv[1]))
groups = [g for g in r if g['profile'] == 'typical']
n = groups[0]['players']
js = open('/usr/share/javascript/chart.js/chart.min.js').read()
names = ['before', 'after']; colors = ['#d62728', '#1f77b4']
ds = []
for name, color, g in zip(names, colors, groups):
    pts = g['bikeBands']
    at = lambda i: [{'x': p[0] / 60, 'y': p[i]} for p in pts]
    ds += [dict(label=name + ' p90', data=at(3), borderColor=color, borderWidth=1, pointRadius=0, fill=False, stepped=True),
           dict(label=name + ' p50', data=at(2), borderColor=color, borderWidth=3, pointRadius=0, fill=False, stepped=True),
           dict(label=name + ' p10', data=at(1), borderColor=color, borderWidth=1, pointRadius=0, backgroundColor=color + '33', fill='-2', stepped=True)]
title = f'Bike reached over play time, typical profile, {n} players: before and after (10th-90th percentile band)'
open(sys.argv[2], 'w').write(f'''<!DOCTYPE html><html><head><meta charset="utf-8"><style>body{{margin:0;background:#fff}}</style>
<script>{js}</script></head><body><div style="width:1000px;height:520px"><canvas id="c"></canvas></div><script>
new Chart(document.getElementById('c'), {{type: 'line', data: {{datasets: {json.dumps(ds)}}},
 options: {{animation: false, parsing: false, responsive: true, maintainAspectRatio: false,
  plugins: {{title: {{display: true, text: {json.dumps(title)}}}}},
  scales: {{x: {{type: 'linear', min: 0, max: {groups[0]['spanSeconds'] / 60:.0f}, title: {{display: true, text: 'minutes of play'}}}},
           y: {{min: 1, max: 6.2, ticks: {{stepSize: 1}}, title: {{display: true, text: 'bike'}}}}}}}}}});
</script></body></html>''')
