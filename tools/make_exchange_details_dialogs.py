#!/usr/bin/env python3
"""Writes the four statistics dialogs of the kinds of play by hand shape
(resources/107.dlg, 109.dlg, 117.dlg, 118.dlg): a grid of one edit per cell,
the hand shapes down the left, one heading per kind on top. The cell ids are
those of src/stud_shared/exchange_details.cpp (kCellIds); run from the
repository's root after changing the layout."""
import os

ROWS = [
    "стрит-флеш из 4 карт без пары", "флеш из 4 карт без пары", "стрит с 2в. без пары",
    "стрит с 1в. без пары", "другое без пары", "стрит-флеш из 4 карт с парой",
    "флеш из 4 карт с парой", "стрит с 2в. с парой", "стрит с 1в. с парой", "младшая пара",
    "старшая (равная) пара", "2 пары", "тройка", "стрит", "флеш", "фул", "карэ", "стрит-флеш",
    "джокер + флеш из 3  карт", "джокер + стрит из 3  карт", "джокер + старшая карта",
    "джокер + пара", "джокер + другое",
]
HEADINGS = ["вероятность комбинации", "обмен1", "обмен2", "обмен3", "обмен4", "обмен5", "6-я",
            "2-й обмен"]
# Cell ids by row 1..23 and column k 0..7 (0: no cell).
IDS = [
    [1310, 1411, 1421, 1431, 1441, 1451, 1461, 1487],
    [1311, 1412, 1422, 1432, 1442, 1452, 1462, 1476],
    [1072, 1413, 1423, 1433, 1443, 1453, 1463, 1477],
    [1074, 1414, 1424, 1434, 1444, 1471, 1464, 1478],
    [1076, 1415, 1425, 1435, 1445, 1455, 1465, 1479],
    [1078, 1416, 1426, 1436, 1446, 1456, 1466, 1480],
    [1080, 1417, 1427, 1437, 1447, 1457, 1467, 1481],
    [1082, 1418, 1428, 1438, 1448, 1458, 1468, 1482],
    [1084, 1419, 1429, 1439, 1449, 1459, 1469, 1483],
    [1086, 1420, 1430, 1440, 1450, 1460, 1470, 1484],
    [1088, 1087, 1103, 1111, 1119, 1127, 1135, 1136],
    [1090, 1089, 1105, 1113, 1121, 1129, 1137, 1138],
    [1092, 1091, 1106, 1114, 1472, 1130, 1473, 1486],
    [1094, 1093, 1107, 1115, 1123, 1131, 1139, 1143],
    [1096, 1095, 1104, 1112, 1120, 1128, 1474, 1485],
    [1097, 1098, 1108, 1116, 1124, 1132, 1140, 1144],
    [1100, 1099, 1109, 1117, 1125, 1133, 1141, 1145],
    [1101, 1102, 1110, 1118, 1126, 1134, 1142, 1146],
    [1136, 1146, 1151, 1156, 1161, 1166, 1170, 0],
    [1122, 1145, 1150, 1155, 1160, 1165, 1475, 0],
    [1138, 1147, 1152, 1157, 1162, 1167, 1171, 0],
    [1143, 1148, 1153, 1158, 1163, 1168, 1172, 0],
    [1144, 1149, 1154, 1159, 1164, 1169, 1173, 0],
]
DIALOGS = [
    # resid, width, height, blanks, caption, comment, rows, columns
    (107, 418, 293, 36, "ВЕРОЯТНОСТЬ ОБМЕНА, %", "how often each kind is played, by hand shape (stud game)", 18, range(0, 8)),
    (109, 395, 291, 38, "ПРИРОСТ МО, %", "what each kind gains, by hand shape (stud game)", 18, range(1, 8)),
    (117, 391, 379, 35, "ВЕРОЯТНОСТЬ ОБМЕНА, %", "how often each kind is played, by hand shape (joker game)", 23, range(0, 7)),
    (118, 355, 375, 37, "ПРИРОСТ МО, %", "what each kind gains, by hand shape (joker game)", 23, range(1, 7)),
]
LABEL_X, LABEL_W, FIRST_X, TOP, PITCH, CELL_H = 4, 118, 126, 29, 14, 12


def dialog(resid, width, height, blanks, caption, comment, rows, columns):
    columns = list(columns)
    # The first column's heading is the longest: it gets a wider column.
    first_w = 48 if columns[0] == 0 else 0
    cell_w = (width - FIRST_X - 6 - first_w) // (len(columns) - (1 if first_w else 0))
    widths = [first_w if (i == 0 and first_w) else cell_w for i in range(len(columns))]
    xs = [FIRST_X + sum(widths[:i]) for i in range(len(columns))]
    out = [f"# Statistics: {comment}. Written by tools/make_exchange_details_dialogs.py.",
           f'dialog {resid} {width} {height} "{" " * blanks}{caption}"',
           f'button 2 {width - 13} 0 13 13 "Cancel" hidden']
    for i, k in enumerate(columns):
        out.append(f'static -1 {xs[i]} {TOP - 21} {widths[i] - 2} 17 "{HEADINGS[k]}" center')
    for r in range(rows):
        y = TOP + r * PITCH
        out.append(f'static -1 {LABEL_X} {y + 2} {LABEL_W} 9 "{ROWS[r]}"')
        for i, k in enumerate(columns):
            out.append(f'edit {IDS[r][k]} {xs[i]} {y} {widths[i] - 2} {CELL_H} "" center')
    ids = [IDS[r][k] for r in range(rows) for k in columns]
    assert len(ids) == len(set(ids)) and 0 not in ids, resid
    assert TOP + rows * PITCH <= height, resid
    return "\n".join(out) + "\n"


for d in DIALOGS:
    with open(os.path.join("resources", f"{d[0]}.dlg"), "w", encoding="utf-8") as f:
        f.write(dialog(*d))
